// An exercise that checks itself: its tests, each with the inputs the board gets (keys, knobs,
// switches), how long the program runs (board time, or until it reaches a label or an address)
// and what the board must show then (the LCD, port 1, RAM, registers, the 7-segment display,
// external RAM). Read from a TOML file; every fault in it is told with its line.
#pragma once

#include "grade/exercise/line_pattern.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grade {

struct KeyPress {
    std::string key; // 0-9, A-D, ENT, ESC
    int line = 0;    // of the exercise file
};

// What the board must show at a moment: each check that is given must hold.
struct Expectations {
    std::vector<std::string> lcd;         // line by line; "*" any line; trailing blanks ignored
    std::vector<std::string> lcdMatch;    // line by line, regular expressions searched for
    std::vector<LinePattern> lcdPatterns; // the same, compiled
    std::optional<std::uint8_t> p1;
    std::map<std::uint8_t, std::uint8_t> ram;   // internal RAM 00H-7FH
    std::map<std::string, unsigned> regs;       // A, B, PSW, SP, DPL, DPH, DPTR, PC, R0-R7
    std::optional<std::string> display;         // the 7-segment display's text
    std::map<std::uint16_t, std::uint8_t> xram; // external RAM 0000H-7EFFH
    std::optional<std::uint8_t> dac;            // the D/A converter's value
    std::optional<double> stepper;              // the stepper's shaft, degrees clockwise
    bool empty() const;
};

// Something done to the board, or looked at, at a moment of a test: inputs over time and
// checkpoints in one run.
struct TestStep {
    int atMs = 0;                     // board time from the program's start
    std::vector<KeyPress> keys;       // typed from then on, as a test's keys are
    std::vector<std::string> press;   // keys held down from then on
    std::vector<std::string> release; // and let go
    std::map<int, std::uint8_t> knobs;
    std::vector<std::pair<std::string, bool>> pins;
    Expectations expect; // looked at then
    int line = 0;
};

struct ExerciseTest {
    std::string name;
    int points = 1;
    std::vector<KeyPress> keys;
    int keyMs = 100;                                // each key held this long
    int gapMs = 200;                                // and this long up before the next
    std::map<int, std::uint8_t> knobs;              // adc: knob 0-6 to a value
    std::vector<std::pair<std::string, bool>> pins; // the 8255's switches: PA0 ... PC7
    std::optional<int> runMs;                       // board time after the last input
    std::optional<std::string> until;               // a label of the program, or "0123H"
    int maxMs = 10000;                              // the most board time a test gets
    bool maxMsGiven = false;                        // max_ms written in the file
    std::vector<TestStep> steps;                    // in time order
    bool hidden = false; // checked when the class is graded, not shown to students
    Expectations expect; // what the board must show at the end
    int line = 0;        // where the test begins in the file
    int endLine = 0;     // the last line of its part of the file
};

struct Exercise {
    std::string title;
    std::string task; // what the student is to write, as the teacher put it
    int model = 1;
    int monitor = 22;
    // Reference solutions, as the file names them (relative to the exercise's folder): an
    // exercise checks that each gets every point.
    std::vector<std::string> solutions;
    std::vector<ExerciseTest> tests;
    // Hidden tests the students' copy of the file leaves out (hidden_tests = N in it): checked
    // only when the class is graded.
    int hiddenElsewhere = 0;
    int totalPoints() const;
};

// The exercise in the text, or what is wrong with it: "sum.toml:12: ..." (name names the file).
struct ParsedExercise {
    std::optional<Exercise> exercise;
    std::string error;
    // What is allowed but most likely not what the teacher meant: "sum.toml:12: warning: ...".
    std::vector<std::string> warnings;
};
ParsedExercise parseExercise(const std::string& text, const std::string& name);

// The registers a test may name.
bool knownRegister(const std::string& name);
// An address written as the assembler writes it: 30H, 0123H, 48.
std::optional<unsigned> parseAddress(const std::string& text);

} // namespace grade
