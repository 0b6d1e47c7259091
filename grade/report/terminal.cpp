// The results on the terminal.
#include "grade/report/reports.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace grade {

namespace {

std::string pointsText(int earned, int total) {
    return std::to_string(earned) + "/" + std::to_string(total);
}

std::string fitted(const std::string& text, std::size_t width) {
    return text.size() <= width ? text + std::string(width - text.size(), ' ')
                                : text.substr(0, width - 1) + "~";
}

} // namespace

std::string failureLine(const TestResult& test) {
    if (!test.failure.empty()) {
        return test.failure;
    }
    for (const Check& c : test.checks) {
        if (!c.ok) {
            return c.what + ": expected " + c.expected + ", got " + c.got;
        }
    }
    return "";
}

void printClass(std::ostream& out, const Exercise& exercise,
                const std::vector<SubmissionResult>& results) {
    std::size_t nameWidth = 8;
    for (const SubmissionResult& r : results) {
        nameWidth = std::max(nameWidth, std::min<std::size_t>(r.student.size(), 24));
    }
    constexpr std::size_t COLUMN = 10;
    out << (exercise.title.empty() ? "Exercise" : exercise.title) << ": " << exercise.tests.size()
        << " tests, " << exercise.totalPoints() << " points, " << results.size()
        << (results.size() == 1 ? " submission" : " submissions") << "\n\n";
    out << fitted("student", nameWidth) << "  ";
    for (const ExerciseTest& t : exercise.tests) {
        out << fitted(t.name, COLUMN) << " ";
    }
    out << "points\n";
    std::vector<int> passed(exercise.tests.size());
    for (const SubmissionResult& r : results) {
        out << fitted(r.student, nameWidth) << "  ";
        if (!r.problem.empty()) {
            out << "(" << r.problem << ")";
        } else if (!r.assembled) {
            out << "(assembly errors)";
        } else {
            for (std::size_t i = 0; i < r.tests.size(); ++i) {
                bool ok = r.tests[i].passed();
                passed[i] += ok ? 1 : 0;
                out << fitted(ok ? "pass" : "FAIL", COLUMN) << " ";
            }
        }
        out << (r.problem.empty() && r.assembled ? "" : "  ")
            << pointsText(r.earned, exercise.totalPoints()) << "\n";
    }
    out << "\nPassed:";
    for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
        out << (i == 0 ? " " : ", ") << exercise.tests[i].name << " " << passed[i] << "/"
            << results.size();
    }
    out << "\n";
}

void printOwnCheck(std::ostream& out, const Exercise& exercise, const SubmissionResult& r) {
    out << (exercise.title.empty() ? "Exercise" : exercise.title) << ": " << r.student << "\n";
    if (!r.problem.empty()) {
        out << "  " << r.problem << "\n";
    } else if (!r.assembled) {
        out << "  The program has assembly errors:\n";
        std::istringstream report(r.report);
        for (std::string line; std::getline(report, line);) {
            if (line.rfind("*****", 0) == 0 || line.find("Assemble Errors") != std::string::npos) {
                out << "    " << line << "\n";
            }
        }
    }
    for (const TestResult& t : r.tests) {
        out << "  " << t.name << " (" << t.points << (t.points == 1 ? " point" : " points")
            << "): " << (t.passed() ? "passed" : "FAILED") << "\n";
        if (!t.failure.empty() && r.assembled) {
            out << "      " << t.failure << "\n";
        }
        for (const Check& c : t.checks) {
            if (!c.ok) {
                out << "      " << c.what << ": expected " << c.expected << ", got " << c.got
                    << "\n";
            }
        }
    }
    out << "Points: " << r.earned << " of " << exercise.totalPoints() << "\n";
}

} // namespace grade
