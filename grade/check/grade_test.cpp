// The exercises under examples/exercises: each reference solution gets every point, planted
// wrong solutions exactly the points they earn, the same on one thread or two; and the
// program's outputs.
#include "grade/check/grader.h"
#include "grade/exercise/explanation.h"
#include "grade/exercise/handout.h"
#include "grade/report/reports.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace grade {
namespace {

// Root of the exercises: each name.toml sits beside its reference name.asm. A few solutions lie
// one level up and are reached as EXERCISES + "/../name.asm".
const std::string EXERCISES = EXERCISES_DIR;
// Planted wrong solutions, found by climbing two levels from the exercises folder and going down
// into grade/check/testdata. The path holds only while the exercises folder stays two levels below
// the folder that holds grade.
const std::string PLANTED = std::string(EXERCISES_DIR) + "/../../grade/check/testdata";

// Reads the exercise's whole file through rdbuf into a string and parses it under the name
// "name.toml", so that parse messages carry that file name.
Exercise load(const std::string& name) {
    std::ifstream in(EXERCISES + "/" + name + ".toml");
    std::ostringstream text;
    text << in.rdbuf();
    ParsedExercise parsed = parseExercise(text.str(), name + ".toml");
    // A parse failure is recorded, but the test goes on. ASSERT_* cannot be used in a function
    // that returns a value, so EXPECT_* is used here.
    EXPECT_TRUE(parsed.exercise) << parsed.error;
    // value_or hands back an empty Exercise on failure, so the caller's later expectations fail
    // instead of dereferencing an empty optional.
    return parsed.exercise.value_or(Exercise{});
}

// Builds the monitor image for the exercise's model and monitor. The array is value-initialised,
// so it starts all zero before monitorEprom fills it in place.
board::Eprom eprom(const Exercise& e) {
    board::Eprom image{};
    board::monitorEprom(e.model, e.monitor, image);
    return image;
}

// Reference solutions must earn every point, and planted wrong ones must earn exactly their share.
// For some of them, the first test's message is compared word for word.
TEST(Grading, EachSolutionGetsThePointsItEarns) {
    struct Case {
        const char* exercise;
        std::string solution;
        // The points the solution is expected to earn in total.
        int points;
        const char* failure; // a test's first difference, when it has one to show
    };
    // Reference solutions get 7, 4 and 5 points. An empty failure string means the first test's
    // message is not compared, for example when a partial solution such as sum_eight_bits (4 of 7)
    // passes its first test.
    const Case cases[] = {
        {"sum", EXERCISES + "/sum.asm", 7, ""},
        {"counter", EXERCISES + "/counter.asm", 4, ""},
        {"blink", EXERCISES + "/blink.asm", 5, ""},
        {"sum", PLANTED + "/sum_off_by_one.asm", 0, "LCD line 2: expected \"42\", got \"43\""},
        {"sum", PLANTED + "/sum_wrong_line.asm", 0, "LCD line 2: expected \"42\", got \"\""},
        {"sum", PLANTED + "/sum_endless.asm", 0,
         "never reached DONE (0139H) within 10000 ms: the program was at 0137H, in HANG"},
        {"sum", PLANTED + "/sum_errors.asm", 0, "the program has assembly errors"},
        {"sum", PLANTED + "/sum_eight_bits.asm", 4, ""},
        {"counter", PLANTED + "/counter_slow.asm", 1, ""},
        {"blink", PLANTED + "/blink_slow.asm", 1, ""},
        // Inputs over time and checkpoints in one run.
        {"switch", EXERCISES + "/switch.asm", 2, ""},
        {"staircase", EXERCISES + "/staircase.asm", 3, ""},
        {"voltmeter", EXERCISES + "/../voltmeter.asm", 3, ""},
        {"stepper", EXERCISES + "/../stepper.asm", 3, ""},
        {"switch", PLANTED + "/switch_once.asm", 0, "at 300 ms: P1: expected FEH, got FFH"},
        {"voltmeter", EXERCISES + "/../hello_lcd.asm", 0,
         "at 300 ms: LCD line 1: expected \"VOLTMETER\", got \"HELLO, 8051!\""},
        {"staircase", EXERCISES + "/blink.asm", 0,
         "at 150 ms: D/A converter: expected 10H, got 00H"},
    };
    for (const Case& c : cases) {
        Exercise e = load(c.exercise);
        // One path in gives one submission, and that one is graded.
        std::vector<Submission> s = findSubmissions({c.solution});
        SubmissionResult r = checkSubmission(e, eprom(e), s[0]);
        // Streaming the path names the file whose points differ.
        EXPECT_EQ(r.earned, c.points) << c.solution;
        // Only the first test's line is compared. For example, sum_off_by_one makes the first test
        // show "43" where "42" is expected.
        if (c.failure[0] != '\0') {
            // ASSERT ends this test before tests[0] would be read from an empty vector.
            ASSERT_FALSE(r.tests.empty());
            EXPECT_EQ(failureLine(r.tests[0]), c.failure) << c.solution;
        }
    }
    // The solution with assembly errors is graded again to look past its points: it must be marked
    // as not assembled, and its report must carry the assembler's _ERROR text.
    Exercise sum = load("sum");
    SubmissionResult errors =
        checkSubmission(sum, eprom(sum), findSubmissions({PLANTED + "/sum_errors.asm"})[0]);
    EXPECT_FALSE(errors.assembled);
    EXPECT_NE(errors.report.find("_ERROR"), std::string::npos);
}

// A test names the LCD's characters from 80H up as the text shows them: DFH is "°".
TEST(Grading, TheLcdsUpperHalfIsNamedByItsUnicodeCharacter) {
    // There are two 100 ms tests, one with exact LCD text and one with a regex. Both hold
    // characters above 7FH, written as UTF-8 text, which the program emits as the raw bytes 0DFH
    // and 0B1H.
    ParsedExercise parsed = parseExercise("title = \"degrees\"\n"
                                          "[[test]]\nname = \"text\"\nrun_ms = 100\n"
                                          "lcd = [\"25°C ｱ\"]\n"
                                          "[[test]]\nname = \"pattern\"\nrun_ms = 100\n"
                                          "lcd_match = [\"^2[0-9]°C\"]\n",
                                          "degrees.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error;
    // The folder name carries the process id, so test processes running side by side do not share
    // a folder.
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-degrees");
    fs::create_directories(work);
    // The program jumps to START at 0100H, calls the monitor's LCD_INIT and WRITE_TEXT with DPTR
    // on a zero-terminated string, then loops forever. That is fine, because run_ms tests stop
    // after a fixed 100 ms.
    std::ofstream(work / "t.asm") << "        ORG     0\n"
                                     "        LJMP    START\n"
                                     "        ORG     0100H\n"
                                     "START:  LCALL   LCD_INIT\n"
                                     "        MOV     DPTR,#TEXT\n"
                                     "        LCALL   WRITE_TEXT\n"
                                     "        SJMP    $\n"
                                     "TEXT:   DB      '25',0DFH,'C ',0B1H,0\n"
                                     "        END\n";
    SubmissionResult r = checkSubmission(*parsed.exercise, eprom(*parsed.exercise),
                                         findSubmissions({(work / "t.asm").string()})[0]);
    // The folder is removed only after grading, so the .asm is in place whenever it is read.
    fs::remove_all(work);
    ASSERT_EQ(r.tests.size(), 2U);
    // Both tests carry no points key and are expected to earn one point each. Both failure lines
    // are streamed, so a mismatch shows which check failed.
    EXPECT_EQ(r.earned, 2) << failureLine(r.tests[0]) << failureLine(r.tests[1]);
}

// What a test's verdict means, whatever the exercise's odd corners: a failed check fails at
// 0 points, a pattern is tried on the line as shown, max_ms counts from the last key as
// run_ms does.
TEST(Grading, VerdictsMeanWhatTheySay) {
    // A check is given as a [[test]] body and run against the reference sum.asm. The case states
    // whether it passes and the prefix of its failure line.
    struct Case {
        const char* what;
        const char* test; // the [[test]] table's lines
        bool passes;
        const char* failure;
    };
    const Case cases[] = {
        {"a failed check at 0 points fails",
         "points = 0\nkeys = [\"1\", \"ENT\", \"2\", "
         "\"ENT\"]\nuntil = \"DONE\"\nlcd = [\"*\", \"4\"]\n",
         false, "LCD line 2: expected \"4\", got \"3\""},
        {"a pattern is tried on the line without its trailing blanks",
         "keys = [\"4\", \"0\", \"ENT\", \"2\", \"ENT\"]\nuntil = \"DONE\"\n"
         "lcd_match = [\"\", \"^42$\"]\n",
         true, ""},
        {"max_ms counts from the last key", // ten keys take 3 s before the last is let go
         "keys = [\"1\", \"1\", \"1\", \"1\", \"1\", \"ENT\", \"1\", \"1\", \"1\", \"ENT\"]\n"
         "until = \"DONE\"\nmax_ms = 500\nlcd = [\"*\", \"11222\"]\n",
         true, ""},
        {"a program that never arrives is said where it was",
         "keys = [\"1\", \"ENT\"]\nuntil = \"DONE\"\nmax_ms = 500\nlcd = [\"*\", \"1\"]\n", false,
         "never reached DONE (0137H) within 500 ms: the program was at 8262H, in GET_NUM called "
         "from 0112H"},
    };
    for (const Case& c : cases) {
        // The body is appended under a fixed title and a single [[test]] header, so every case
        // yields exactly one test.
        ParsedExercise parsed =
            parseExercise(std::string("title = \"t\"\n[[test]]\n") + c.test, "t.toml");
        ASSERT_TRUE(parsed.exercise) << parsed.error;
        SubmissionResult r = checkSubmission(*parsed.exercise, eprom(*parsed.exercise),
                                             findSubmissions({EXERCISES + "/sum.asm"})[0]);
        ASSERT_EQ(r.tests.size(), 1U) << c.what;
        EXPECT_EQ(r.tests[0].passed(), c.passes) << c.what << ": " << failureLine(r.tests[0]);
        // rfind(prefix, 0) returns 0 only when the line starts with c.failure. With an empty
        // prefix it is 0 for any line, so passing cases are judged by passed() alone.
        EXPECT_EQ(failureLine(r.tests[0]).rfind(c.failure, 0), 0U)
            << c.what << ": " << failureLine(r.tests[0]);
        // The line at index 1 is expected to carry the single test's verdict. Even a 0-point
        // failure must show as Failed, not Passed.
        std::vector<CheckLine> own = ownCheckLines(*parsed.exercise, r);
        EXPECT_EQ(own[1].kind, c.passes ? CheckLine::Kind::Passed : CheckLine::Kind::Failed)
            << c.what;
    }
}

// The slips an exercise allows are warned of when it is loaded, each with its line.
TEST(Grading, AnExercisesPitfallsAreWarnedOf) {
    // Each test carries one pitfall. The trailing numbers are the lines of each [[test]] header,
    // and each warning points at that line.
    ParsedExercise parsed = parseExercise("title = \"t\"\n"
                                          "[[test]]\nrun_ms = 0\np1 = 1\n"                   // 2
                                          "[[test]]\ndisplay = \"42\"\n"                     // 5
                                          "[[test]]\nuntil = \"DONE\"\nrun_ms = 5\np1 = 1\n" // 7
                                          "[[test]]\nmax_ms = 50\np1 = 1\n"                  // 11
                                          "[[test]]\nname = \"nothing\"\n",                  // 14
                                          "t.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error;
    // Warnings come in test order. Unnamed tests are called "test N", counting from 1, while a
    // named one is called by its name.
    const std::vector<std::string> expected = {
        "t.toml:2: warning: test 1: run_ms = 0: the program gets no time after the last input",
        "t.toml:5: warning: test 2: display \"42\" has 2 characters: the display's text has 8, "
        "one for each digit",
        "t.toml:7: warning: test 3: until and run_ms together: the test runs until DONE (at "
        "most max_ms); run_ms counts for nothing",
        "t.toml:11: warning: test 4: max_ms without until: it counts only for a test that runs "
        "until a label; this one runs for run_ms",
        "t.toml:14: warning: nothing: the test expects nothing: every program that runs passes "
        "it",
    };
    // Whole-vector equality: any extra or reordered warning fails the test.
    EXPECT_EQ(parsed.warnings, expected);
    // An LCD line is counted in characters: 16 with a degree sign is 17 bytes, and fits.
    EXPECT_TRUE(parseExercise("[[test]]\nlcd = [\"01234567890123°C\"]\n", "t.toml").exercise);
    // One more character makes 17 characters, which is over the line, so parsing yields no
    // exercise.
    EXPECT_FALSE(parseExercise("[[test]]\nlcd = [\"01234567890123°CX\"]\n", "t.toml").exercise);
}

// Grading the same class with one and with two threads must give byte-identical CSV and JUnit
// reports.
TEST(Grading, TheSameOnOneThreadOrTwo) {
    Exercise e = load("sum");
    std::vector<std::string> paths;
    // Every planted sum_ file is graded, together with the reference solution.
    for (const auto& entry : fs::directory_iterator(PLANTED)) {
        if (entry.path().filename().string().rfind("sum_", 0) == 0) {
            paths.push_back(entry.path().string());
        }
    }
    paths.push_back(EXERCISES + "/sum.asm");
    // Sorting fixes the submission order, whatever order the directory listing gives.
    std::sort(paths.begin(), paths.end());
    std::vector<Submission> submissions = findSubmissions(paths);
    // The CSV and JUnit texts are joined, so both the results and their order are compared.
    auto text = [&e](const std::vector<SubmissionResult>& results) {
        return csvReport(e, results) + junitReport(e, results);
    };
    std::string one = text(gradeAll(e, eprom(e), submissions, 1));
    // The two-thread run is done twice, so an order that depends on scheduling has more chances to
    // show.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(text(gradeAll(e, eprom(e), submissions, 2)), one);
    }
}

// Result of a shell command: its exit code, and its stdout and stderr merged in the order they
// were written.
struct Ran {
    // -1 when the process did not exit normally, for example when it was killed by a signal.
    int status;
    std::string output;
};

// The grader speaks English here whatever the machine's locale.
Ran shell(const std::string& line) {
    // The subshell keeps the export to this command. 2>&1 merges stderr, so error messages land in
    // output.
    std::string command = "(export LC_ALL=C.UTF-8; " + line + ") 2>&1";
    Ran r{};
    // popen runs the command through /bin/sh, so the line is parsed as shell text.
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until fread returns 0, at end of file or on a read error.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        r.output.append(buffer, n);
    }
    // pclose returns the wait status, which the macros below decode.
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Arguments are pasted into the shell line unquoted. Callers single-quote paths that hold spaces
// or shell characters themselves, as with the '<b>ola' folder.
Ran grade(const std::string& arguments) {
    return shell(std::string(TARNIK_GRADE) + " " + arguments);
}

// Reads a whole file. A file that cannot be opened yields an empty string.
std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The teacher's file holds a hidden test; the students' copy leaves it out and says so, their
// check runs the public tests only, and the class's grading all of them.
TEST(Grading, HiddenTestsWaitForTheClasssGrading) {
    // The comment line just above the hidden test must vanish along with it.
    const std::string teachers = "title = \"t\"\n"
                                 "\n"
                                 "[[test]]\n"
                                 "name = \"shown\"\n"
                                 "p1 = 0xFF\n"
                                 "\n"
                                 "# the edge case nobody thinks of\n"
                                 "[[test]]\n"
                                 "name = \"kept back\"\n"
                                 "hidden = true\n"
                                 "points = 3\n"
                                 "p1 = 0x00\n";
    ParsedExercise whole = parseExercise(teachers, "t.toml");
    ASSERT_TRUE(whole.exercise) << whole.error;
    // 4 = 1 + 3: the shown test has no points key and counts 1, the hidden one 3.
    EXPECT_EQ(whole.exercise->totalPoints(), 4);
    // publicText works from the teacher's source text, so what is left keeps its wording. The
    // parsed exercise tells it which tests to drop.
    std::string handed = publicText(teachers, *whole.exercise);
    EXPECT_EQ(handed.find("kept back"), std::string::npos) << handed;
    EXPECT_EQ(handed.find("nobody thinks"), std::string::npos) << handed;
    ParsedExercise students = parseExercise(handed, "t.toml");
    ASSERT_TRUE(students.exercise) << students.error << "\n" << handed;
    EXPECT_EQ(students.exercise->tests.size(), 1U);
    // The students' copy still records how many tests were removed, which drives the closing line
    // below.
    EXPECT_EQ(students.exercise->hiddenElsewhere, 1);
    EXPECT_EQ(explain(*students.exercise).hiddenTests, 1);
    // Even the teacher's full exercise leaves the hidden test out of the explanation.
    EXPECT_EQ(explain(*whole.exercise).tests.size(), 1U); // hidden from --explain as well
    SubmissionResult r = checkSubmission(*students.exercise, eprom(*students.exercise),
                                         findSubmissions({EXERCISES + "/sum.asm"})[0]);
    std::vector<CheckLine> lines = ownCheckLines(*students.exercise, r);
    EXPECT_EQ(lines.back().text, "1 more test is checked when the class is graded.");
    // sum.toml has no hidden tests, so its public text carries no hidden_tests key.
    Ran printed = grade("--public " + EXERCISES + "/sum.toml");
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.output.find("hidden_tests"), std::string::npos); // none hidden there
}

// A whole class through the program: a folder submission, a partial solution and a missing file.
// It then covers CSV, JUnit, HTML and feedback output, the single-submission check, refusals with
// status 2, --explain and --check-exercise.
TEST(TarnikGrade, AClassItsFilesAndItsFaults) {
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-grade");
    // A folder named with HTML markup checks escaping, and a folder is accepted as a submission.
    fs::create_directories(work / "<b>ola");
    fs::copy_file(EXERCISES + "/sum.asm", work / "<b>ola" / "main.asm");
    fs::copy_file(PLANTED + "/sum_eight_bits.asm", work / "piotr.asm");
    std::string sum = EXERCISES + "/sum.toml";
    // The folder path is single-quoted, because < and > would be redirections to the shell.
    // nobody.asm does not exist.
    Ran r =
        grade(sum + " '" + (work / "<b>ola").string() + "' " + (work / "piotr.asm").string() + " " +
              (work / "nobody.asm").string() + " -j 2 --csv " + (work / "out.csv").string() +
              " --junit " + (work / "out.xml").string() + " --html " +
              (work / "out.html").string() + " --feedback " + (work / "back").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("<b>ola"), std::string::npos) << r.output;
    // A page for each student with their own tests only, named so that any file system takes it.
    std::string piotrs = contents(work / "back" / "piotr.html");
    EXPECT_NE(piotrs.find("expected &quot;1000&quot;, got &quot;232&quot;"), std::string::npos)
        << piotrs;
    // A feedback page holds one student's tests only, with no other student's name.
    EXPECT_EQ(piotrs.find("ola"), std::string::npos);
    // "<b>ola" becomes "_b_ola.html": < and > are replaced by _.
    EXPECT_TRUE(fs::exists(work / "back" / "_b_ola.html"));
    EXPECT_TRUE(fs::exists(work / "back" / "nobody.html"));
    EXPECT_NE(r.output.find("7/7"), std::string::npos);
    EXPECT_NE(r.output.find("(no such file)"), std::string::npos);
    EXPECT_NE(r.output.find("Passed: 12 + 30 2/3"), std::string::npos) << r.output;
    // Totals per test in the order the tests appear: the eight-bit solution loses "999 + 1" (1
    // point) and "65000 + 535" (2 points), so 7 - 3 = 4. The missing file earns 0 in every column.
    EXPECT_EQ(
        contents(work / "out.csv"),
        "student,status,12 + 30,0 + 0,999 + 1,7 + 8,65000 + 535,total\n"
        "<b>ola,graded,2,1,1,1,2,7\npiotr,graded,2,1,0,1,0,4\nnobody,no such file,0,0,0,0,0,0\n");
    std::string xml = contents(work / "out.xml");
    EXPECT_NE(xml.find("<testsuite name=\"&lt;b&gt;ola\" tests=\"5\" failures=\"0\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<failure message=\"LCD line 2: expected &quot;1000&quot;, got "
                       "&quot;232&quot;\">"),
              std::string::npos)
        << xml;
    std::string html = contents(work / "out.html");
    // Only the escaped form of the folder's name may appear in the HTML.
    EXPECT_EQ(html.find("<b>ola"), std::string::npos); // a student's text is never HTML
    EXPECT_NE(html.find("&lt;b&gt;ola"), std::string::npos);
    EXPECT_NE(html.find("<svg class=\"lcd\""), std::string::npos);

    // One submission: the student's own check.
    r = grade(sum + " " + (work / "piotr.asm").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("  999 + 1 (1 point): FAILED\n      LCD line 2: expected \"1000\", "
                            "got \"232\"\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Points: 4 of 7"), std::string::npos);

    // A bad exercise, no submission, a bad option: status 2 and what is wrong.
    std::ofstream(work / "bad.toml") << "title = \"x\"\n\n[[test]]\nlcdd = [\"a\"]\n";
    r = grade((work / "bad.toml").string() + " " + (work / "piotr.asm").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad.toml:4: unknown key 'lcdd'"), std::string::npos) << r.output;
    // An exercise and no submission is a usage error, and so is -j 0.
    EXPECT_EQ(grade(sum).status, 2);
    EXPECT_EQ(grade(sum + " x.asm -j 0").status, 2);
    // An exercise that is no regular file of sane size is refused before it is read: a FIFO
    // would hold the grader up, /dev/zero fill its memory.
    ASSERT_EQ(mkfifo((work / "ex.fifo").c_str(), 0600), 0);
    std::ofstream(work / "huge.toml") << std::string(2 * 1024 * 1024, '#');
    const std::pair<std::string, const char*> refused[] = {
        {(work / "ex.fifo").string(), "is no exercise file: an exercise is a .toml file"},
        {"/dev/zero", "is no exercise file: an exercise is a .toml file"},
        {work.string(), "is no exercise file but a folder"},
        {(work / "huge.toml").string(), "is larger than any exercise (over 1 MB)"},
        {(work / "none.toml").string(), "cannot read"},
    };
    for (const auto& [exercise, says] : refused) {
        r = grade(exercise + " " + (work / "piotr.asm").string());
        EXPECT_EQ(r.status, 2) << exercise;
        EXPECT_NE(r.output.find(says), std::string::npos) << exercise << ": " << r.output;
    }
    // An output path in a folder that does not exist is reported, with status 2.
    r = grade(sum + " " + (work / "piotr.asm").string() + " --csv /nonexistent/out.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("cannot write /nonexistent/out.csv"), std::string::npos);
    // --explain: the task and each test's inputs, nothing run; a bad file is refused as above.
    r = grade("--explain " + sum);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Write a program that reads two numbers"), std::string::npos);
    // This is the first test's input sequence from sum.toml.
    EXPECT_NE(r.output.find("given: keys 1 2 ENT 3 0 ENT"), std::string::npos) << r.output;
    EXPECT_EQ(grade("--explain " + (work / "bad.toml").string()).status, 2);
    EXPECT_EQ(grade("--explain").status, 2);

    // --check-exercise: the exercise's own solutions must get every point.
    r = grade("--check-exercise " + sum);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("sum.asm: 7 of 7 points\n"), std::string::npos) << r.output;
    // The copy names the partial solution as the exercise's own. It is written into work, next to
    // that solution, whose file name the expected output shows with 4 of 7 points.
    std::string wrong = contents(sum);
    const std::string named = "solutions = [\"sum.asm\"]";
    wrong.replace(wrong.find(named), named.size(), "solutions = [\"piotr.asm\"]");
    std::ofstream(work / "wrong.toml") << wrong;
    r = grade("--check-exercise " + (work / "wrong.toml").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("piotr.asm: 4 of 7 points: FAILED\n  999 + 1 (1 point): FAILED\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("is refused: its own solution does not get every point"),
              std::string::npos);

    // A program with errors: each faulty line with its number, then its message.
    std::ofstream(work / "typo.asm") << "        ORG     0\n        LJMP    NOWHERE\n        END\n";
    r = grade(sum + " " + (work / "typo.asm").string());
    EXPECT_NE(r.output.find("  The program has assembly errors:\n"
                            "         2  0000: 02 00 00          LJMP    NOWHERE\n"
                            "    ***** _ERROR 26 : UNDEFINED SYMBOL *****\n"),
              std::string::npos)
        << r.output;
    fs::remove_all(work);
}

// A class with every hostile submission at once: the reports stay small, well-formed and
// harmless, each odd submission is told once with its reason, and no student's file is written.
TEST(TarnikGrade, AHostileClassCannotBreakTheReports) {
    // Every odd case is graded at once: huge and binary content, odd encodings, names aimed at
    // terminals and spreadsheets, duplicate names, a symlink, a dash-led name and a program in the
    // monitor's RAM.
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-hostile");
    fs::create_directories(work / "g1");
    fs::create_directories(work / "g2");
    // Writes the bytes unchanged and returns the path single-quoted, ready for the shell line.
    auto write = [&work](const std::string& name, const std::string& text) {
        std::ofstream(work / name, std::ios::binary) << text;
        return "'" + (work / name).string() + "'";
    };
    std::string sum = EXERCISES + "/sum.toml";
    std::string right;
    {
        std::ifstream in(EXERCISES + "/sum.asm");
        std::ostringstream text;
        text << in.rdbuf();
        right = text.str();
    }
    std::string badLines;
    // 200000 lines with an unknown mnemonic, each one an assembly error.
    for (int i = 0; i < 200000; ++i) {
        badLines += "        FOO     BAR\n";
    }
    std::string args = write("many.asm", badLines) + " " +
                       write("binary.asm", std::string("\x02\x00\xFF\xFE\x00\x01", 6)) + " " +
                       write("empty.asm", "\n\n") + " " +
                       // A comment in Windows-1250 on a faulty line: not UTF-8.
                       write("cp1250.asm", "        MOV     A,#NONE ; \xBF\xF3\xB3w\n") + " " +
                       write("\xE9l\xE8ve.asm", right) + " " +
                       write("=HYPERLINK(\"x\").asm", right) + " " +
                       write("\x1B[2J\x1B]0;pwned\x07.asm", right) + " " +
                       write("g1/ola.asm", right) + " " + write("g2/ola.asm", right) + " " +
                       write("high.asm", "        ORG     7F80H\n        NOP\n        END\n");
    // The link points outside its folder, so its target must not be read.
    fs::create_symlink("/etc/passwd", work / "link.asm");
    args += " '" + (work / "link.asm").string() + "' " + write("-anna.asm", right);
    std::string outputs = " --csv " + (work / "out.csv").string() + " --junit " +
                          (work / "out.xml").string() + " --html " + (work / "out.html").string();
    // "--" ends the options, so the name starting with a dash is taken as a submission.
    Ran r = grade(sum + outputs + " -j 2 -- " + args);
    ASSERT_EQ(r.status, 0) << r.output;

    // The terminal gets no control character raw, and sees each odd one for what it is.
    EXPECT_EQ(r.output.find('\x1B'), std::string::npos);
    EXPECT_EQ(r.output.find('\x07'), std::string::npos);
    // Each odd name or reason must appear as shown: escape bytes written as \e and \x07, and the
    // two ola files told apart by their folders.
    const char* const said[] = {
        "\\e[2J\\e]0;pwned\\x07",
        "(not a text file)",
        "(empty submission)",
        "(a symbolic link to a file outside its folder: not read)",
        "g1/ola",
        "g2/ola",
        "-anna",
        "(not loaded: the program reaches 7F80H, in the monitor's own RAM (7F00H-7FFFH))",
        "\u00E9l\u010Dve", // Windows-1250 names read as the assembler reads them
    };
    for (const char* s : said) {
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
    }
    // No line from the linked /etc/passwd may reach the CSV.
    EXPECT_EQ(contents(work / "out.csv").find("root:"), std::string::npos);

    // 20 faulty lines of many.asm, once in each report, the rest counted.
    std::string csv = contents(work / "out.csv");
    std::string xml = contents(work / "out.xml");
    std::string html = contents(work / "out.html");
    EXPECT_LT(xml.size(), 100000U);
    EXPECT_LT(html.size(), 200000U);
    auto count = [](const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    // 200000 - 20 shown = 199980 counted, once in each report.
    EXPECT_EQ(count(xml, "... and 199980 more faulty lines"), 1U);
    EXPECT_EQ(count(html, "... and 199980 more faulty lines"), 1U);
    EXPECT_EQ(count(xml, "Listing file"), 0U);
    EXPECT_NE(xml.find("\u017C\u00F3\u0142w"), std::string::npos); // the comment, as UTF-8
    // The formula name is prefixed with ' and quoted, with its inner quotes doubled as CSV
    // requires, so a spreadsheet shows it as text.
    EXPECT_NE(csv.find("\n\"'=HYPERLINK(\"\"x\"\")\",graded,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nmany,assembly errors,0,"), std::string::npos) << csv;
    EXPECT_NE(xml.find("<property name=\"points\" value=\"2\"/>"), std::string::npos);
    // 12 submissions, each with its own anchor, including both ola files.
    EXPECT_EQ(count(html, "id=\"s-"), 12U); // an anchor each, g1/ola and g2/ola apart
    // Both reports must parse under xmllint, the HTML in its HTML mode, with no encoding error
    // from the Windows-1250 bytes.
    for (const std::string file : {"out.xml", "out.html"}) {
        Ran lint = shell("xmllint --noout " + std::string(file == "out.html" ? "--html " : "") +
                         (work / file).string());
        EXPECT_EQ(lint.status, 0) << file << ": " << lint.output;
        EXPECT_EQ(lint.output.find("encoding error"), std::string::npos) << lint.output;
    }

    // An output that is a student's file, or any file it did not write, is refused.
    std::string before = contents(work / "g1/ola.asm");
    write("notes.txt", "the class's marks\n");
    // An existing file that is not a report of this program is not overwritten.
    r = grade(sum + " --csv " + (work / "notes.txt").string() + " -- " + args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("exists and is no report of tarnik-grade"), std::string::npos)
        << r.output;
    // Even --force does not let an output replace a file being graded, and the file's bytes stay
    // as before.
    r = grade(sum + " --force --csv " + (work / "g1/ola.asm").string() + " -- " + args + " '" +
              (work / "g1/ola.asm").string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("is a submission: not overwritten"), std::string::npos) << r.output;
    EXPECT_EQ(contents(work / "g1/ola.asm"), before);
    // Outputs that are this program's own earlier reports are rewritten, while notes.txt keeps its
    // text.
    r = grade(sum + outputs + " " + write("again.asm", right)); // its own reports: rewritten
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(contents(work / "notes.txt"), "the class's marks\n");
    // Run from inside work, a relative name starting with a dash is a submission only after --.
    // Without --, it is refused with a hint.
    r = shell("cd " + work.string() + " && " + TARNIK_GRADE + " " + sum + " -- -anna.asm");
    EXPECT_EQ(r.status, 0) << r.output;
    r = shell("cd " + work.string() + " && " + TARNIK_GRADE + " " + sum + " -anna.asm");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("goes after --"), std::string::npos) << r.output;
    fs::remove_all(work);
}

} // namespace
} // namespace grade
