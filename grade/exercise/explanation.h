// An exercise as a student reads it before writing a line: its task, and for each test what
// the board is given and what it must show, in words.
#pragma once

#include "grade/exercise/exercise.h"

#include <ostream>
#include <string>
#include <vector>

namespace grade {

struct TestExplained {
    std::string name;
    int points = 1;
    std::vector<std::string> given;    // "keys 1 2 ENT", "knob 0 at 128", "runs 125 ms"
    std::vector<std::string> expected; // "LCD line 2: 42", "P1 = FEH"
};

struct Explanation {
    std::string title;
    std::string task;
    int totalPoints = 0; // of the tests explained
    std::vector<TestExplained> tests;
    int hiddenTests = 0; // checked when the class is graded, not explained
};

Explanation explain(const Exercise& exercise);
// As tarnik-grade --explain prints it.
void printExplanation(std::ostream& out, const Explanation& explanation);

} // namespace grade
