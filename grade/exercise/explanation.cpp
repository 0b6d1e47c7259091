#include "explanation.h"

#include "grade/exercise/handout.h"

#include <cstdio>

namespace grade {

namespace {

std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    // As the assembler writes a number: a leading 0 before a letter, and H.
    return (text[0] > '9' ? "0" : "") + std::string(text) + "H";
}

std::string milliseconds(int ms) {
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::vector<std::string> givenOf(const ExerciseTest& t) {
    std::vector<std::string> given;
    for (const auto& [knob, value] : t.knobs) {
        given.push_back("knob " + std::to_string(knob) + " at " + std::to_string(value));
    }
    for (const auto& [pin, high] : t.pins) {
        given.push_back("switch " + pin + (high ? " high" : " low"));
    }
    if (!t.keys.empty()) {
        std::string keys = "keys";
        for (const KeyPress& k : t.keys) {
            keys += " " + k.key;
        }
        given.push_back(keys);
    }
    if (t.until) {
        given.push_back("runs until " + *t.until + " (at most " + milliseconds(t.maxMs) + ")");
    } else if (t.runMs) {
        given.push_back("runs " + milliseconds(*t.runMs) + (t.keys.empty() ? "" : " after them"));
    }
    return given;
}

std::vector<std::string> expectedOf(const Expectations& t) {
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < t.lcd.size(); ++i) {
        if (t.lcd[i] != "*") {
            expected.push_back("LCD line " + std::to_string(i + 1) + ": \"" + t.lcd[i] + "\"");
        }
    }
    for (std::size_t i = 0; i < t.lcdMatch.size(); ++i) {
        expected.push_back("LCD line " + std::to_string(i + 1) + " matches " + t.lcdMatch[i]);
    }
    if (t.p1) {
        expected.push_back("P1 = " + hex(*t.p1, 2));
    }
    for (const auto& [reg, value] : t.regs) {
        expected.push_back(reg + " = " + hex(value, reg == "DPTR" || reg == "PC" ? 4 : 2));
    }
    for (const auto& [address, value] : t.ram) {
        expected.push_back("RAM " + hex(address, 2) + " = " + hex(value, 2));
    }
    for (const auto& [address, value] : t.xram) {
        expected.push_back("external RAM " + hex(address, 4) + " = " + hex(value, 2));
    }
    if (t.display) {
        expected.push_back("7-segment display: \"" + *t.display + "\"");
    }
    if (t.dac) {
        expected.push_back("D/A converter = " + hex(*t.dac, 2));
    }
    if (t.stepper) {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%g", *t.stepper);
        expected.push_back("the stepper turned " + std::string(degrees) + " degrees");
    }
    return expected;
}

// A step's inputs and looks, each said with its moment.
void explainSteps(const ExerciseTest& t, TestExplained& explained) {
    for (const TestStep& step : t.steps) {
        std::string at = "at " + milliseconds(step.atMs) + ": ";
        for (const auto& [knob, value] : step.knobs) {
            explained.given.push_back(at + "knob " + std::to_string(knob) + " to " +
                                      std::to_string(value));
        }
        for (const auto& [pin, high] : step.pins) {
            explained.given.push_back(at + "switch " + pin + (high ? " high" : " low"));
        }
        for (const std::string& key : step.press) {
            explained.given.push_back(at + "key " + key + " held down");
        }
        for (const std::string& key : step.release) {
            explained.given.push_back(at + "key " + key + " let go");
        }
        if (!step.keys.empty()) {
            std::string keys = at + "keys";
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
    Exercise shown = publicPart(exercise);
    Explanation e{shown.title, shown.task, shown.totalPoints(), {}, shown.hiddenElsewhere};
    for (const ExerciseTest& t : shown.tests) {
        e.tests.push_back({t.name, t.points, givenOf(t), {}});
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
        out << "\n" << e.task << (e.task.back() == '\n' ? "" : "\n");
    }
    out << "\nTests (" << e.totalPoints << " points):\n";
    for (std::size_t i = 0; i < e.tests.size(); ++i) {
        const TestExplained& t = e.tests[i];
        out << "  " << i + 1 << ". " << t.name << " (" << t.points
            << (t.points == 1 ? " point" : " points") << ")\n";
        for (const std::string& g : t.given) {
            out << "       given: " << g << "\n";
        }
        for (const std::string& x : t.expected) {
            out << "       shows: " << x << "\n";
        }
    }
    if (e.hiddenTests > 0) {
        out << "\n" << hiddenTestsText(e.hiddenTests) << "\n";
    }
}

} // namespace grade
