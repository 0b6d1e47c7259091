#include "explanation.h"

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

std::vector<std::string> expectedOf(const ExerciseTest& t) {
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
    return expected;
}

} // namespace

Explanation explain(const Exercise& exercise) {
    Explanation e{exercise.title, exercise.task, exercise.totalPoints(), {}};
    for (const ExerciseTest& t : exercise.tests) {
        e.tests.push_back({t.name, t.points, givenOf(t), expectedOf(t)});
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
}

} // namespace grade
