// The results as one HTML page: the table of every student and test, then for each student
// every failing test with what was expected and what came, the LCD drawn as the panel draws
// it, and the assembler's report when the program did not assemble. Every text that comes
// from a student is escaped: the page is safe to open.
#include "grade/report/reports.h"

#include <sstream>

namespace grade {

namespace {

std::string html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The LCD's dots: the lit ones drawn on the glass, the rest faint.
std::string lcdPicture(const TestResult& t) {
    constexpr int DOT = 3;
    constexpr int CELL = 5 * DOT + 3;
    constexpr int ROW = 8 * DOT + 6;
    constexpr int MARGIN = 8;
    std::ostringstream svg;
    svg << "<svg class=\"lcd\" role=\"img\" aria-label=\"LCD: &quot;" << html(t.lcdText[0])
        << "&quot; &quot;" << html(t.lcdText[1]) << "&quot;\" width=\"" << 2 * MARGIN + 16 * CELL
        << "\" height=\"" << 2 * MARGIN + 2 * ROW << "\"><rect width=\"100%\" height=\"100%\" "
        << "fill=\"#9cb07c\"/><g fill=\"#222e1a\">";
    for (int line = 0; line < 2; ++line) {
        for (int column = 0; column < 16; ++column) {
            const board::Glyph& glyph =
                t.lcdCells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
            for (int row = 0; row < 8; ++row) {
                for (int dot = 0; dot < 5; ++dot) {
                    if (((glyph[static_cast<std::size_t>(row)] >> (4 - dot)) & 1) != 0) {
                        svg << "<rect x=\"" << MARGIN + column * CELL + dot * DOT << "\" y=\""
                            << MARGIN + line * ROW + row * DOT << "\" width=\"" << DOT - 1
                            << "\" height=\"" << DOT - 1 << "\"/>";
                    }
                }
            }
        }
    }
    svg << "</g></svg>";
    return svg.str();
}

} // namespace

std::string htmlReport(const Exercise& exercise, const std::vector<SubmissionResult>& results) {
    std::ostringstream out;
    std::string title = exercise.title.empty() ? "Exercise" : exercise.title;
    out << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << html(title)
        << "</title>\n<style>"
        << "body{font:14px system-ui,sans-serif;margin:1.5em;color:#1d2127}"
        << "table{border-collapse:collapse}td,th{border:1px solid #c9ced6;padding:3px 8px}"
        << "td.pass{background:#d8f0d0}td.fail{background:#f8d0cc}td.points{text-align:right}"
        << "pre{background:#f5f6f8;padding:6px;overflow:auto}.check{font-family:monospace}"
        << "h2{margin-top:1.5em}</style></head><body>\n";
    out << "<h1>" << html(title) << "</h1>\n<p>" << exercise.tests.size() << " tests, "
        << exercise.totalPoints() << " points, " << results.size() << " submissions</p>\n";
    out << "<table><tr><th>student</th>";
    for (const ExerciseTest& t : exercise.tests) {
        out << "<th>" << html(t.name) << " (" << t.points << ")</th>";
    }
    out << "<th>points</th></tr>\n";
    for (const SubmissionResult& r : results) {
        out << "<tr><td><a href=\"#s-" << html(r.student) << "\">" << html(r.student)
            << "</a></td>";
        for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
            bool ok = i < r.tests.size() && r.tests[i].passed();
            out << "<td class=\"" << (ok ? "pass" : "fail") << "\">" << (ok ? "pass" : "fail")
                << "</td>";
        }
        out << "<td class=\"points\">" << r.earned << "/" << exercise.totalPoints()
            << "</td></tr>\n";
    }
    out << "</table>\n";
    for (const SubmissionResult& r : results) {
        out << "<h2 id=\"s-" << html(r.student) << "\">" << html(r.student) << ": " << r.earned
            << " of " << exercise.totalPoints() << " points</h2>\n";
        if (!r.problem.empty()) {
            out << "<p>" << html(r.problem) << "</p>\n";
            continue;
        }
        if (!r.assembled) {
            out << "<p>The program has assembly errors:</p><pre>" << html(r.report) << "</pre>\n";
            continue;
        }
        for (const TestResult& t : r.tests) {
            if (t.passed()) {
                continue;
            }
            out << "<h3>" << html(t.name) << "</h3>\n";
            if (!t.failure.empty()) {
                out << "<p>" << html(t.failure) << "</p>\n";
            }
            out << "<ul>";
            for (const Check& c : t.checks) {
                if (!c.ok) {
                    out << "<li class=\"check\">" << html(c.what) << ": expected "
                        << html(c.expected) << ", got " << html(c.got) << "</li>";
                }
            }
            out << "</ul>\n" << lcdPicture(t) << "\n";
        }
    }
    out << "</body></html>\n";
    return out.str();
}

} // namespace grade
