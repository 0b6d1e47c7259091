/*
 * Turns a parsed exercise into the lines a student reads, then prints them. explain first keeps
 * only the tests that are not hidden, through publicPart. For each test it gathers given lines
 * from the test's own inputs (givenOf) and its steps (explainSteps), and shows lines from each
 * step's looks followed by the test's end expectations (expectedOf). printExplanation writes the
 * title, the task, each test with its points and lines, and at the end how many hidden tests there
 * are.
 */
#include "explanation.h"

#include "common/texts.h"
#include "grade/exercise/handout.h"

#include <cstdio>

namespace grade {

namespace {

// Gives upper-case digits, zero-padded to at least digits of them: hex(0x55, 2) gives 55H,
// hex(0xFE, 2) gives 0FEH, and hex(0x1234, 4) gives 1234H.
std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    // As the assembler writes a number: a leading 0 before a letter, and H.
    return (text[0] > '9' ? "0" : "") + std::string(text) + "H";
}

// Whole seconds are said in s and anything else in ms: 5000 gives 5 s, and 700 gives 700 ms.
std::string milliseconds(int ms) {
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Inputs come in a fixed order: knobs by number, switches as listed, all keys on one line, then
// how long the test runs. When until is set, run_ms is not said at all, and run_ms reads "after
// them" only when keys were typed.
std::vector<std::string> givenOf(const ExerciseTest& t) {
    std::vector<std::string> given;
    for (const auto& [knob, value] : t.knobs) {
        given.push_back(
            tarnik::say("knob %1 at %2", {std::to_string(knob), std::to_string(value)}));
    }
    for (const auto& [pin, high] : t.pins) {
        given.push_back(high ? tarnik::say("switch %1 high", {pin})
                             : tarnik::say("switch %1 low", {pin}));
    }
    if (!t.keys.empty()) {
        std::string keys = tarnik::say("keys");
        for (const KeyPress& k : t.keys) {
            keys += " " + k.key;
        }
        given.push_back(keys);
    }
    if (t.until) {
        given.push_back(
            tarnik::say("runs until %1 (at most %2)", {*t.until, milliseconds(t.maxMs)}));
    } else if (t.runMs) {
        given.push_back(t.keys.empty()
                            ? tarnik::say("runs %1", {milliseconds(*t.runMs)})
                            : tarnik::say("runs %1 after them", {milliseconds(*t.runMs)}));
    }
    return given;
}

std::vector<std::string> expectedOf(const Expectations& t) {
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < t.lcd.size(); ++i) {
        if (t.lcd[i] != "*") {
            expected.push_back(
                tarnik::say("LCD line %1: \"%2\"", {std::to_string(i + 1), t.lcd[i]}));
        }
    }
    for (std::size_t i = 0; i < t.lcdMatch.size(); ++i) {
        expected.push_back(
            tarnik::say("LCD line %1 matches %2", {std::to_string(i + 1), t.lcdMatch[i]}));
    }
    if (t.p1) {
        expected.push_back("P1 = " + hex(*t.p1, 2));
    }
    for (const auto& [reg, value] : t.regs) {
        // regs is a map, so registers come sorted by name (A, DPTR, R7); the 16-bit DPTR and PC
        // get four digits.
        expected.push_back(reg + " = " + hex(value, reg == "DPTR" || reg == "PC" ? 4 : 2));
    }
    for (const auto& [address, value] : t.ram) {
        expected.push_back(tarnik::say("RAM %1 = %2", {hex(address, 2), hex(value, 2)}));
    }
    for (const auto& [address, value] : t.xram) {
        expected.push_back(tarnik::say("external RAM %1 = %2", {hex(address, 4), hex(value, 2)}));
    }
    if (t.display) {
        expected.push_back(tarnik::say("7-segment display: \"%1\"", {*t.display}));
    }
    if (t.dac) {
        expected.push_back(tarnik::say("D/A converter = %1", {hex(*t.dac, 2)}));
    }
    if (t.stepper) {
        char degrees[32];
        // %g gives the shortest form, so 7.5 and -90 rather than 7.500000.
        std::snprintf(degrees, sizeof degrees, "%g", *t.stepper);
        expected.push_back(tarnik::say("the stepper turned %1 degrees", {degrees}));
    }
    return expected;
}

// A step's inputs and looks, each said with its moment.
void explainSteps(const ExerciseTest& t, TestExplained& explained) {
    // Step lines go after the test's own given lines, each with its moment in front ("at 700 ms:
    // "). Within a step, the keys typed are said after those held down and let go.
    for (const TestStep& step : t.steps) {
        std::string at = tarnik::say("at %1: ", {milliseconds(step.atMs)});
        for (const auto& [knob, value] : step.knobs) {
            explained.given.push_back(
                at + tarnik::say("knob %1 to %2", {std::to_string(knob), std::to_string(value)}));
        }
        for (const auto& [pin, high] : step.pins) {
            explained.given.push_back(at + (high ? tarnik::say("switch %1 high", {pin})
                                                 : tarnik::say("switch %1 low", {pin})));
        }
        for (const std::string& key : step.press) {
            explained.given.push_back(at + tarnik::say("key %1 held down", {key}));
        }
        for (const std::string& key : step.release) {
            explained.given.push_back(at + tarnik::say("key %1 let go", {key}));
        }
        if (!step.keys.empty()) {
            std::string keys = at + tarnik::say("keys");
            for (const KeyPress& k : step.keys) {
                keys += " " + k.key;
            }
            explained.given.push_back(keys);
        }
        for (const std::string& x : expectedOf(step.expect)) {
            explained.expected.push_back(at + x);
        }
    }
}

} // namespace

Explanation explain(const Exercise& exercise) {
    // publicPart drops hidden tests and adds them to hiddenElsewhere, so totalPoints and the tests
    // cover only what students see.
    Exercise shown = publicPart(exercise);
    Explanation e{shown.title, shown.task, shown.totalPoints(), {}, shown.hiddenElsewhere};
    for (const ExerciseTest& t : shown.tests) {
        e.tests.push_back({t.name, t.points, givenOf(t), {}});
        // Runs before the end expectations are added, so a test's step looks come first.
        explainSteps(t, e.tests.back());
        for (const std::string& x : expectedOf(t.expect)) {
            e.tests.back().expected.push_back(x);
        }
    }
    return e;
}

void printExplanation(std::ostream& out, const Explanation& e) {
    out << e.title << "\n";
    if (!e.task.empty()) {
        // A task that already ends in a newline gets no second one.
        out << "\n" << e.task << (e.task.back() == '\n' ? "" : "\n");
    }
    out << "\n" << tarnik::say("Tests (%1 points):", {std::to_string(e.totalPoints)}) << "\n";
    for (std::size_t i = 0; i < e.tests.size(); ++i) {
        const TestExplained& t = e.tests[i];
        std::string points = std::to_string(t.points);
        out << "  " << i + 1 << ". " << t.name << " ("
            << (t.points == 1 ? tarnik::say("%1 point", {points})
                              : tarnik::say("%1 points", {points}))
            << ")\n";
        for (const std::string& g : t.given) {
            out << "  " << tarnik::say("     given: %1", {g}) << "\n";
        }
        for (const std::string& x : t.expected) {
            out << "  " << tarnik::say("     shows: %1", {x}) << "\n";
        }
    }
    // Said only when some test is hidden.
    if (e.hiddenTests > 0) {
        out << "\n" << hiddenTestsText(e.hiddenTests) << "\n";
    }
}

} // namespace grade
