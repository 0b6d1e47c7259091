// The results as files for other tools: CSV for a spreadsheet, JUnit XML for CI and learning
// platforms.
#include "grade/report/reports.h"

#include <sstream>

namespace grade {

namespace {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (char c : text) {
        out += c == '"' ? "\"\"" : std::string(1, c);
    }
    return out + "\"";
}

std::string xmlText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML 1.0.
            out += c < 0x20 && c != '\n' && c != '\t' ? '?' : static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

std::string csvReport(const Exercise& exercise, const std::vector<SubmissionResult>& results) {
    std::ostringstream out;
    out << "student";
    for (const ExerciseTest& t : exercise.tests) {
        out << "," << csvField(t.name);
    }
    out << ",total\n";
    for (const SubmissionResult& r : results) {
        out << csvField(r.student);
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            out << "," << (i < r.tests.size() ? r.tests[i].earned : 0);
        }
        out << "," << r.earned << "\n";
    }
    return out.str();
}

std::string junitReport(const Exercise& exercise, const std::vector<SubmissionResult>& results) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\""
        << xmlText(exercise.title) << "\">\n";
    for (const SubmissionResult& r : results) {
        int failures = 0;
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            failures += i < r.tests.size() && r.tests[i].passed() ? 0 : 1;
        }
        out << "  <testsuite name=\"" << xmlText(r.student) << "\" tests=\""
            << exercise.tests.size() << "\" failures=\"" << failures << "\">\n";
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            out << "    <testcase classname=\"" << xmlText(r.student) << "\" name=\""
                << xmlText(exercise.tests[i].name) << "\"";
            const TestResult* t = i < r.tests.size() ? &r.tests[i] : nullptr;
            if (t != nullptr && t->passed()) {
                out << "/>\n";
                continue;
            }
            std::string why = !r.problem.empty() ? r.problem
                              : t != nullptr     ? failureLine(*t)
                                                 : "not run";
            out << ">\n      <failure message=\"" << xmlText(why) << "\">";
            if (!r.assembled && r.problem.empty()) {
                out << xmlText(r.report);
            } else if (t != nullptr) {
                for (const Check& c : t->checks) {
                    if (!c.ok) {
                        out << xmlText(c.what + ": expected " + c.expected + ", got " + c.got)
                            << "\n";
                    }
                }
            }
            out << "</failure>\n    </testcase>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
    return out.str();
}

} // namespace grade
