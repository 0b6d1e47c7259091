// Reading an exercise: every key into its place, and every fault told with its line.
#include "exercise.h"
#include "explanation.h"

#include <gtest/gtest.h>
#include <sstream>

namespace grade {
namespace {

// Every key an exercise may have, once.
const char* const EVERY_KEY = R"(title = "Sum"
task = """
Read two numbers, show their sum."""
model = 3
monitor = 23

[[test]]
name = "12 + 30"
points = 2
keys = ["1", "2", "ent", "ESC"]
key_ms = 50
gap_ms = 80
adc = { 0 = 128, 6 = 255 }
pins = { PA0 = 1, pc7 = 0 }
until = "DONE"
max_ms = 5000
lcd = ["*", "42"]
lcd_match = ["^A", "4[0-9]"]
p1 = 0x55
ram = { "30H" = 0x12, "7FH" = 1, "16" = 2 }
regs = { A = 5, r7 = 0, DPTR = 0x1234 }
display = "    1234"
xram = { "1000H" = 7 }
dac = 0x80
stepper = 7.5
hidden = false

[[test.step]]
at_ms = 700
keys = ["1"]
press = ["ENT"]
release = ["esc"]
adc = { 1 = 9 }
pins = { PB2 = 0 }
dac = 5

[[test.step]]
at_ms = 600
stepper = -90

[[test]]
run_ms = 300
hidden = true
)";

// Parses EVERY_KEY and checks that each value lands in its field. Names written in any case come
// out upper case (ent, r7, esc). The addresses "30H" and "16" become 0x30 and 16. The second test
// gives neither a name nor points, so it gets "test 2" from its place and 1 point.
TEST(Exercise, EveryKeyIntoItsPlace) {
    ParsedExercise parsed = parseExercise(EVERY_KEY, "sum.toml");
    // ASSERT, not EXPECT, because every check below reads *parsed.exercise; the parser's message
    // is printed when the exercise is missing.
    ASSERT_TRUE(parsed.exercise) << parsed.error;
    const Exercise& e = *parsed.exercise;
    EXPECT_EQ(e.title, "Sum");
    EXPECT_EQ(e.task, "Read two numbers, show their sum.");
    EXPECT_EQ(e.model, 3);
    EXPECT_EQ(e.monitor, 23);
    ASSERT_EQ(e.tests.size(), 2U);
    const ExerciseTest& t = e.tests[0];
    EXPECT_EQ(t.name, "12 + 30");
    EXPECT_EQ(t.points, 2);
    ASSERT_EQ(t.keys.size(), 4U);
    EXPECT_EQ(t.keys[2].key, "ENT");
    EXPECT_EQ(t.keys[2].line, 10); // the task takes two lines
    EXPECT_EQ(t.keyMs, 50);
    EXPECT_EQ(t.gapMs, 80);
    // The adc table's keys are TOML strings such as "6", read into knob numbers.
    EXPECT_EQ(t.knobs.at(6), 255);
    ASSERT_EQ(t.pins.size(), 2U);
    EXPECT_EQ(t.until, "DONE");
    EXPECT_EQ(t.maxMs, 5000);
    EXPECT_EQ(t.expect.lcd, (std::vector<std::string>{"*", "42"}));
    EXPECT_EQ(t.expect.lcdMatch.size(), 2U);
    EXPECT_EQ(t.expect.p1, 0x55);
    EXPECT_EQ(t.expect.ram.at(0x30), 0x12);
    EXPECT_EQ(t.expect.ram.at(16), 2);
    EXPECT_EQ(t.expect.regs.at("R7"), 0U);
    EXPECT_EQ(t.expect.regs.at("DPTR"), 0x1234U);
    EXPECT_EQ(t.expect.display, "    1234");
    EXPECT_EQ(t.expect.xram.at(0x1000), 7);
    EXPECT_EQ(t.expect.dac, 0x80);
    EXPECT_EQ(t.expect.stepper, 7.5);
    EXPECT_FALSE(t.hidden);
    // The file gives the step at 700 ms first and the one at 600 ms second. After parsing,
    // steps[0] is the 600 ms one, so steps are sorted by atMs rather than kept in file order.
    ASSERT_EQ(t.steps.size(), 2U); // in time order
    EXPECT_EQ(t.steps[0].atMs, 600);
    EXPECT_EQ(t.steps[0].expect.stepper, -90);
    const TestStep& step = t.steps[1];
    EXPECT_EQ(step.keys[0].key, "1");
    EXPECT_EQ(step.press, std::vector<std::string>{"ENT"});
    EXPECT_EQ(step.release, std::vector<std::string>{"ESC"});
    EXPECT_EQ(step.knobs.at(1), 9);
    EXPECT_EQ(step.pins.size(), 1U);
    EXPECT_EQ(step.expect.dac, 5);
    // The test is hidden, yet it is still in tests; only the explanation and the students' copy
    // leave it out.
    EXPECT_TRUE(e.tests[1].hidden);
    EXPECT_EQ(e.tests[1].name, "test 2");
    EXPECT_EQ(e.tests[1].points, 1);
    EXPECT_EQ(e.tests[1].runMs, 300);
    // 3 = 2 + 1, because totalPoints counts the hidden second test too. The explanation below says
    // 2 because it drops hidden tests first.
    EXPECT_EQ(e.totalPoints(), 3);
}

// What a student reads before writing a line: the task, and each test's inputs and outcome.
TEST(Exercise, ExplainedInWords) {
    ParsedExercise parsed = parseExercise(EVERY_KEY, "sum.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error;
    std::ostringstream out;
    printExplanation(out, explain(*parsed.exercise));
    // Read against EVERY_KEY: the hidden test is left out and only counted at the end, so the
    // heading says 2 points. The "*" LCD line gives no line, but the next is still numbered 2.
    // max_ms 5000 is said as 5 s. Registers and RAM come out sorted by name and address, with "16"
    // as 10H. Step inputs follow the test's own inputs, and step looks, each with its moment, come
    // before what the board shows at the end.
    EXPECT_EQ(out.str(), "Sum\n"
                         "\n"
                         "Read two numbers, show their sum.\n"
                         "\n"
                         "Tests (2 points):\n"
                         "  1. 12 + 30 (2 points)\n"
                         "       given: knob 0 at 128\n"
                         "       given: knob 6 at 255\n"
                         "       given: switch PA0 high\n"
                         "       given: switch PC7 low\n"
                         "       given: keys 1 2 ENT ESC\n"
                         "       given: runs until DONE (at most 5 s)\n"
                         "       given: at 700 ms: knob 1 to 9\n"
                         "       given: at 700 ms: switch PB2 low\n"
                         "       given: at 700 ms: key ENT held down\n"
                         "       given: at 700 ms: key ESC let go\n"
                         "       given: at 700 ms: keys 1\n"
                         "       shows: at 600 ms: the stepper turned -90 degrees\n"
                         "       shows: at 700 ms: D/A converter = 05H\n"
                         "       shows: LCD line 2: \"42\"\n"
                         "       shows: LCD line 1 matches ^A\n"
                         "       shows: LCD line 2 matches 4[0-9]\n"
                         "       shows: P1 = 55H\n"
                         "       shows: A = 05H\n"
                         "       shows: DPTR = 1234H\n"
                         "       shows: R7 = 00H\n"
                         "       shows: RAM 10H = 02H\n"
                         "       shows: RAM 30H = 12H\n"
                         "       shows: RAM 7FH = 01H\n"
                         "       shows: external RAM 1000H = 07H\n"
                         "       shows: 7-segment display: \"    1234\"\n"
                         "       shows: D/A converter = 80H\n"
                         "       shows: the stepper turned 7.5 degrees\n"
                         "\n"
                         "1 more test is checked when the class is graded.\n");
}

TEST(Exercise, EveryFaultWithItsLine) {
    // Among the cases: 80H is one past the internal RAM's 7FH and 3G is no address, and both give
    // ram's one error. 8000H is past xram's 7EFFH, A = 256 is one over a byte, a 17-character line
    // is one over the LCD's 16, and 3e75 is a float, not a whole number.
    struct Case {
        const char* text;
        const char* error;
    };
    // Each case holds a file and only the start of the error it must give, so for TOML's own
    // errors only the file and the line are checked.
    const Case cases[] = {
        {"title = \"x\"\n[[test]]\nlcd = [\"a\"\n", "x.toml:3: "}, // TOML's own
        {"title = \"x\"\n\n[[test]]\nlcdd = [\"a\"]\n",
         "x.toml:4: unknown key 'lcdd' in a [[test]]"},
        {"titel = \"x\"\n[[test]]\n", "x.toml:1: unknown key 'titel' at the top"},
        {"[[test]]\nkeys = [\"1\", \"E\"]\n", "x.toml:2: no key 'E' on the board"},
        {"[[test]]\nram = { \"80H\" = 1 }\n", "x.toml:2: ram takes the internal RAM's addresses"},
        {"[[test]]\nram = { \"3G\" = 1 }\n", "x.toml:2: ram takes the internal RAM's addresses"},
        {"[[test]]\nxram = { \"8000H\" = 1 }\n", "x.toml:2: xram takes the program's RAM"},
        {"[[test]]\nregs = { X = 1 }\n", "x.toml:2: no register 'X'"},
        {"[[test]]\nregs = { A = 256 }\n", "x.toml:2: A must be 0 to 255, not 256"},
        {"[[test]]\npins = { PD1 = 1 }\n", "x.toml:2: pins names PA0 to PC7"},
        {"[[test]]\nadc = { 7 = 1 }\n", "x.toml:2: adc names knobs 0 to 6"},
        {"[[test]]\nlcd_match = [\"(\"]\n", "x.toml:2: lcd_match \"(\": a ( without its )"},
        {"[[test]]\nlcd_match = [\"(a)\\\\1\"]\n",
         "x.toml:2: lcd_match \"(a)\\1\": \\1 refers back"},
        {"[[test]]\nlcd = [\"a\", \"b\", \"c\"]\n", "x.toml:2: lcd takes at most 2 texts"},
        {"[[test]]\nlcd = [\"12345678901234567\"]\n", "x.toml:2: an LCD line has 16 characters"},
        {"[[test]]\npoints = \"two\"\n", "x.toml:2: points must be a whole number"},
        {"[[test]]\nrun_ms = 3e75\n", "x.toml:2: run_ms must be a whole number"},
        {"title = \"x\"\n", "x.toml:1: the exercise has no tests"},
        {"[[test]]\n\xEE\x80\x80name = 1\n", "x.toml:1: the file holds characters of the private"},
        {"[[test]]\nna\xC4\x85me = 1\n", "x.toml:2: Error while parsing key-value pair: "
                                         "expected '=', saw '\xC4\x85'"},
        {"model = 2\nmonitor = 30\n[[test]]\n", "x.toml:2: there is no simulated board 2 with "
                                                "monitor 3.0"},
    };
    // Every case must fail, with no exercise and an error that begins with the expected text.
    for (const Case& c : cases) {
        ParsedExercise parsed = parseExercise(c.text, "x.toml");
        EXPECT_FALSE(parsed.exercise) << c.text;
        // rfind(x, 0) looks for x only at position 0, so it returns 0 exactly when the error
        // starts with x.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0U) << c.text << "\n" << parsed.error;
    }
    // Beyond ASCII in strings and comments: taken, wherever the quotes are.
    EXPECT_TRUE(parseExercise("title = \"Suma dw\xC3\xB3"
                              "ch \\\" \xD0\xA9\" # \xC5\xBC\n"
                              "[[test]]\nname = '\xC4\x85'\nlcd = [\"\xE3\x80\x82\"]\n",
                              "x.toml")
                    .exercise);
    // A test types 200 keys at most.
    auto keys = [](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) {
            list += i == 0 ? "\"1\"" : ", \"1\"";
        }
        return "[[test]]\nkeys = [" + list + "]\n";
    };
    EXPECT_TRUE(parseExercise(keys(200), "x.toml").exercise);
    EXPECT_EQ(parseExercise(keys(201), "x.toml").error,
              "x.toml:2: keys: at most 200 keys a test, not 201");
}

// A trailing H in either case means hexadecimal, and bare digits mean decimal (48). An H inside
// the digits, an empty text and 10000H (0x10000) give no address.
TEST(Exercise, Addresses) {
    EXPECT_EQ(parseAddress("30H"), 0x30U);
    EXPECT_EQ(parseAddress("0123h"), 0x123U);
    EXPECT_EQ(parseAddress("48"), 48U);
    EXPECT_FALSE(parseAddress("12H3"));
    EXPECT_FALSE(parseAddress("10000H"));
    EXPECT_FALSE(parseAddress(""));
}

} // namespace
} // namespace grade
