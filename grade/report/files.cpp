// The results as files for other tools: CSV for a spreadsheet, JUnit XML for CI and learning
// platforms.
#include "grade/report/report_text.h"
#include "grade/report/reports.h"

#include <sstream>

namespace grade {

namespace {

// The text is UTF-8 (what students wrote was made so when it was read); XML 1.0 has no place
// for control characters and U+FFFE, U+FFFF.
std::string xmlText(const std::string& text) {
    // Copies byte by byte. Multi-byte UTF-8 sequences pass through unchanged, apart from the two
    // noncharacters, because only ASCII bytes are matched below.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // EF BF BE and EF BF BF are U+FFFE and U+FFFF. Either one becomes a single '?', and i
        // skips the two bytes after the lead. A lone EF BF at the end of the text fails the bound
        // check and is copied.
        if (c == 0xEF && text.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 2]) >= 0xBE) {
            out += '?';
            i += 2;
            continue;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Newline and tab are kept, and every other byte below 0x20, CR included, becomes '?'. DEL
        // and bytes from 0x80 up are copied as they are.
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
    out << "student,status";
    // One column for each exercise test, in the exercise's order, between status and total.
    for (const ExerciseTest& t : exercise.tests) {
        out << "," << csvCell(t.name);
    }
    out << ",total\n";
    for (const SubmissionResult& r : results) {
        out << csvCell(r.student) << "," << csvCell(statusOf(r));
        // A result with fewer tests than the exercise gets 0 in each missing column, so every row
        // has as many cells as the header. With 3 tests and a result holding 1, columns 2 and 3
        // read 0.
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            out << "," << (i < r.tests.size() ? r.tests[i].earned : 0);
        }
        out << "," << r.earned << "\n";
    }
    return out.str();
}

std::string junitReport(const Exercise& exercise, const std::vector<SubmissionResult>& results) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << GENERATOR_MARK << "\n<testsuites name=\"" << xmlText(exercise.title) << "\">\n";
    for (const SubmissionResult& r : results) {
        int failures = 0;
        // A test counts as failed when it did not pass or has no result, so failures plus passes
        // always equal the tests attribute.
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            failures += i < r.tests.size() && r.tests[i].passed() ? 0 : 1;
        }
        out << "  <testsuite name=\"" << xmlText(r.student) << "\" tests=\""
            << exercise.tests.size() << "\" failures=\"" << failures << "\">\n";
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            // Null when the result stops short of this test. Such a test earns 0 and fails as "not
            // run", unless the submission has a problem.
            const TestResult* t = i < r.tests.size() ? &r.tests[i] : nullptr;
            out << "    <testcase classname=\"" << xmlText(r.student) << "\" name=\""
                << xmlText(exercise.tests[i].name) << "\">\n      <properties><property "
                << "name=\"points\" value=\"" << exercise.tests[i].points
                << "\"/><property name=\"earned\" value=\"" << (t != nullptr ? t->earned : 0)
                << "\"/></properties>\n";
            if (t != nullptr && t->passed()) {
                out << "    </testcase>\n";
                continue;
            }
            // The submission's problem outranks the test's own failure line, so a submission with
            // a problem shows the same reason in every test.
            std::string why = !r.problem.empty() ? r.problem
                              : t != nullptr     ? failureLine(*t)
                                                 : "not run";
            out << "      <failure message=\"" << xmlText(why) << "\">";
            // Failed checks are listed only for an assembled program. For one that did not
            // assemble, the assembler's report is written once, after the tests.
            if (t != nullptr && r.assembled) {
                for (const Check& c : t->checks) {
                    if (!c.ok) {
                        out << xmlText(c.what + ": expected " + c.expected + ", got " + c.got)
                            << "\n";
                    }
                }
            }
            out << "</failure>\n    </testcase>\n";
        }
        // The assembler's report once for the student, not in each failing test.
        if (!r.assembled && r.problem.empty()) {
            out << "    <system-err>" << xmlText(r.report) << "</system-err>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
    return out.str();
}

} // namespace grade
