// A class's results as people read them: lines on the terminal (or, for one submission, the
// student's own check with each difference), CSV for a spreadsheet, JUnit XML for CI and
// learning platforms, and one HTML page with the table and each failing test's detail.
#pragma once

#include "grade/check/submission.h"

#include <ostream>
#include <string>
#include <vector>

namespace grade {

void printClass(std::ostream& out, const Exercise& exercise,
                const std::vector<SubmissionResult>& results);
void printOwnCheck(std::ostream& out, const Exercise& exercise, const SubmissionResult& result);

// One submission's own check as lines, for the terminal and the page: the title, why it could
// not run, each test passed or failed with what differed, the points.
struct CheckLine {
    enum class Kind { Title, Problem, Passed, Failed, Detail, Points };
    Kind kind;
    std::string text; // indented as the terminal prints it
};
std::vector<CheckLine> ownCheckLines(const Exercise& exercise, const SubmissionResult& result);

// What the JUnit and HTML reports carry to say this program wrote them (the CSV is known by
// its header), so that a later run may overwrite them and nothing else.
constexpr const char* GENERATOR_MARK = "<!-- written by tarnik-grade -->";

std::string csvReport(const Exercise& exercise, const std::vector<SubmissionResult>& results);
std::string junitReport(const Exercise& exercise, const std::vector<SubmissionResult>& results);
std::string htmlReport(const Exercise& exercise, const std::vector<SubmissionResult>& results);

// Why a test failed, in a line: its first difference, or why it could not run.
std::string failureLine(const TestResult& test);

} // namespace grade
