// The results on the terminal.
#include "common/text_encoding.h"
#include "common/texts.h"
#include "grade/exercise/handout.h"
#include "grade/report/report_text.h"
#include "grade/report/reports.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace grade {

namespace {

// Joins the two counts as "earned/total" with no padding, so 7 of 10 becomes "7/10".
std::string pointsText(int earned, int total) {
    return std::to_string(earned) + "/" + std::to_string(total);
}

} // namespace

// A test's own failure text comes first. Otherwise the first check that is not ok is worded
// exactly as ownCheckLines words its detail lines. The result is an empty string when the failure
// text is empty and every check is ok.
std::string failureLine(const TestResult& test) {
    if (!test.failure.empty()) {
        return test.failure;
    }
    for (const Check& c : test.checks) {
        if (!c.ok) {
            return tarnik::say("%1: expected %2, got %3", {c.what, c.expected, c.got});
        }
    }
    return "";
}

void printClass(std::ostream& out, const Exercise& exercise,
                const std::vector<SubmissionResult>& results) {
    // The name column is at least 8 characters wide and widens to the longest student name,
    // counted in characters rather than bytes after terminalText, up to 24. For example, names of
    // 5, 12 and 30 characters give 8, then 12, then 24.
    std::size_t nameWidth = 8;
    for (const SubmissionResult& r : results) {
        nameWidth = std::max(
            nameWidth,
            std::min<std::size_t>(tarnik_common::characterCount(terminalText(r.student)), 24));
    }
    constexpr std::size_t COLUMN = 10;
    // The counts become strings for the say templates. The singular wording is chosen only when
    // there is exactly one submission.
    std::vector<std::string> counts = {std::to_string(exercise.tests.size()),
                                       std::to_string(exercise.totalPoints()),
                                       std::to_string(results.size())};
    out << terminalText(exercise.title.empty() ? tarnik::say("Exercise") : exercise.title) << ": "
        << (results.size() == 1 ? tarnik::say("%1 tests, %2 points, %3 submission",
                                              {counts[0], counts[1], counts[2]})
                                : tarnik::say("%1 tests, %2 points, %3 submissions",
                                              {counts[0], counts[1], counts[2]}))
        << "\n\n";
    out << fitted(tarnik::say("student"), nameWidth) << "  ";
    for (const ExerciseTest& t : exercise.tests) {
        out << fitted(terminalText(t.name), COLUMN) << " ";
    }
    out << tarnik::say("points") << "\n";
    // Holds one pass tally per exercise test. Only submissions that ran, with no problem and
    // assembled, add to it, yet the totals line divides by every submission. Three passes among
    // five submissions, one of which did not assemble, still show as 3/5.
    std::vector<int> passed(exercise.tests.size());
    for (const SubmissionResult& r : results) {
        out << fitted(terminalText(r.student), nameWidth) << "  ";
        if (!r.problem.empty()) {
            out << "(" << terminalText(r.problem) << ")";
        } else if (!r.assembled) {
            out << "(" << tarnik::say("assembly errors") << ")";
        } else {
            // Result test i is tallied and shown under exercise test i, so the columns rely on
            // both lists being in the same order.
            for (std::size_t i = 0; i < r.tests.size(); ++i) {
                bool ok = r.tests[i].passed();
                passed[i] += ok ? 1 : 0;
                out << fitted(ok ? tarnik::say("pass") : tarnik::say("FAIL"), COLUMN) << " ";
            }
        }
        // A row that shows a reason in parentheses has no test columns, so two spaces set the
        // reason apart from the points.
        out << (r.problem.empty() && r.assembled ? "" : "  ")
            << pointsText(r.earned, exercise.totalPoints()) << "\n";
    }
    out << "\n" << tarnik::say("Passed:");
    for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
        out << (i == 0 ? " " : ", ") << terminalText(exercise.tests[i].name) << " " << passed[i]
            << "/" << results.size();
    }
    out << "\n";
}

// Builds the title, then a problem or the assembly errors, then every test with its differences,
// the points and the hidden-tests note, in that order. The text stays unconverted so the page can
// use it too. Only printOwnCheck passes each line through terminalText.
std::vector<CheckLine> ownCheckLines(const Exercise& exercise, const SubmissionResult& r) {
    using Kind = CheckLine::Kind;
    std::vector<CheckLine> lines;
    lines.push_back(
        {Kind::Title,
         (exercise.title.empty() ? tarnik::say("Exercise") : exercise.title) + ": " + r.student});
    // A problem leaves out the assembly-error block, but the tests are still listed after it.
    if (!r.problem.empty()) {
        lines.push_back({Kind::Problem, "  " + r.problem});
    } else if (!r.assembled) {
        // Each faulty line as the report has it, the source line and then its message, the
        // count of those left out, and the totals.
        lines.push_back({Kind::Problem, "  " + tarnik::say("The program has assembly errors:")});
        std::istringstream report(r.report);
        std::string before;
        // The loop's increment sets before to the line just read, so it always holds the previous
        // line. A run of ***** messages under one source line shows that source line only once. At
        // the first line before is empty, so a listing that opens with a message gets a blank
        // indented line above it.
        for (std::string line; std::getline(report, line); before = line) {
            if (line.rfind("*****", 0) == 0) {
                if (before.rfind("*****", 0) != 0) {
                    lines.push_back({Kind::Detail, "    " + before});
                }
                lines.push_back({Kind::Detail, "    " + line});
            } else if (line.rfind("     ... and ", 0) == 0 ||
                       line.find("Assemble Errors") != std::string::npos) {
                lines.push_back({Kind::Detail, "    " + line});
            }
        }
    }
    for (const TestResult& t : r.tests) {
        std::string points = std::to_string(t.points);
        lines.push_back({t.passed() ? Kind::Passed : Kind::Failed,
                         "  " + t.name + " (" +
                             (t.points == 1 ? tarnik::say("%1 point", {points})
                                            : tarnik::say("%1 points", {points})) +
                             "): " + (t.passed() ? tarnik::say("passed") : tarnik::say("FAILED"))});
        // A test's failure text is shown only when the program assembled. When it did not, the
        // assembly lines above already stand in its place.
        if (!t.failure.empty() && r.assembled) {
            lines.push_back({Kind::Detail, "      " + t.failure});
        }
        // Unlike failureLine, every failing check gets a line here, not just the first.
        for (const Check& c : t.checks) {
            if (!c.ok) {
                lines.push_back(
                    {Kind::Detail, "      " + tarnik::say("%1: expected %2, got %3",
                                                          {c.what, c.expected, c.got})});
            }
        }
    }
    lines.push_back(
        {Kind::Points, tarnik::say("Points: %1 of %2", {std::to_string(r.earned),
                                                        std::to_string(exercise.totalPoints())})});
    // The note about hidden tests appears only when at least one is counted elsewhere.
    if (exercise.hiddenElsewhere > 0) {
        lines.push_back({Kind::Detail, hiddenTestsText(exercise.hiddenElsewhere)});
    }
    return lines;
}

void printOwnCheck(std::ostream& out, const Exercise& exercise, const SubmissionResult& r) {
    for (const CheckLine& line : ownCheckLines(exercise, r)) {
        out << terminalText(line.text) << "\n";
    }
}

} // namespace grade
