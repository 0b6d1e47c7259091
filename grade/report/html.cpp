// The results as one HTML page: the table of every student and test, then for each student
// every failing test with what was expected and what came, the LCD drawn as the panel draws
// it, and the assembler's report when the program did not assemble. Every text that comes
// from a student is escaped: the page is safe to open.
#include "common/texts.h"
#include "grade/report/report_text.h"
#include "grade/report/reports.h"

#include <algorithm>
#include <sstream>

namespace grade {

namespace {

// Escapes the five characters that can end text or an attribute value in HTML, the single quote
// included, so the result fits inside either quote style. Every other byte, UTF-8 included, is
// copied.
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
    // Each dot is 3 px, drawn 2 px wide to leave a gap. A character cell is 5 dots plus 3 px (18
    // px) and a line is 8 dots plus 6 px (30 px), so the picture is 8+16*18+8 = 304 by 8+2*30+8 =
    // 76 px.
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
                    // Bit 4 of a glyph row is its leftmost dot, so a row of 0b10001 lights dots 0
                    // and 4. Only lit dots get a rect; where the others are, the background fill
                    // shows through.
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

// The 7-segment display's eight digits, the leftmost first, lit segments red.
std::string displayPicture(const TestResult& t, const std::string& text) {
    // Each segment a ... g as a rectangle in a digit 14 wide and 24 high, and the point.
    struct Bar {
        int x, y, w, h;
    };
    // Index i goes with bit i of a digit's byte. Indexes 0 to 5 run a to f clockwise from the top
    // bar, 6 is the middle bar g, and 7 is the point, right of the bottom bar.
    constexpr Bar BARS[8] = {{3, 1, 8, 2},  {11, 3, 2, 8}, {11, 13, 2, 8}, {3, 21, 8, 2},
                             {1, 13, 2, 8}, {1, 3, 2, 8},  {3, 11, 8, 2},  {14, 21, 2, 2}};
    constexpr int DIGIT = 18;
    std::ostringstream svg;
    svg << "<svg class=\"display\" role=\"img\" aria-label=\"7-segment display: &quot;"
        << html(text) << "&quot;\" width=\"" << 8 * DIGIT + 8 << "\" height=\"30\">"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#1a0c0c\"/>";
    // Digit d on screen reads segments[7 - d], so segments[7] is drawn leftmost and segments[0]
    // rightmost. Digit d starts 4 + 18*d px in, for example 58 px for d = 3.
    for (int d = 0; d < 8; ++d) {
        std::uint8_t lit = t.segments[static_cast<std::size_t>(7 - d)];
        for (int segment = 0; segment < 8; ++segment) {
            const Bar& b = BARS[segment];
            // Every segment is drawn, lit ones bright red and unlit ones dark, so the outline of
            // each digit stays visible.
            svg << "<rect x=\"" << 4 + d * DIGIT + b.x << "\" y=\"" << 3 + b.y << "\" width=\""
                << b.w << "\" height=\"" << b.h << "\" fill=\""
                << (((lit >> segment) & 1) != 0 ? "#ff3b2f" : "#3a1b1b") << "\"/>";
        }
    }
    svg << "</svg>";
    return svg.str();
}

} // namespace

std::string htmlReport(const Exercise& exercise, const std::vector<SubmissionResult>& results) {
    std::ostringstream out;
    // An untitled exercise is headed by the translated word for "Exercise", in both the page title
    // and the h1.
    std::string title = exercise.title.empty() ? tarnik::say("Exercise") : exercise.title;
    out << "<!doctype html>\n"
        << GENERATOR_MARK << "\n<html lang=\"" << tarnik::languageCode(tarnik::language())
        << "\"><head><meta charset=\"utf-8\"><title>" << html(title) << "</title>\n<style>"
        << "body{font:14px system-ui,sans-serif;margin:1.5em;color:#1d2127}"
        << "table{border-collapse:collapse}td,th{border:1px solid #c9ced6;padding:3px 8px}"
        << "td.pass{background:#d8f0d0}td.fail{background:#f8d0cc}td.points{text-align:right}"
        << "pre{background:#f5f6f8;padding:6px;overflow:auto}"
        << ".check{font-family:monospace;white-space:pre}"
        << "h2{margin-top:1.5em}</style></head><body>\n";
    // The counts are made into strings once for the sentence below. Exactly one submission picks
    // the singular form.
    std::vector<std::string> counts = {std::to_string(exercise.tests.size()),
                                       std::to_string(exercise.totalPoints()),
                                       std::to_string(results.size())};
    out << "<h1>" << html(title) << "</h1>\n<p>"
        << html(results.size() == 1 ? tarnik::say("%1 tests, %2 points, %3 submission",
                                                  {counts[0], counts[1], counts[2]})
                                    : tarnik::say("%1 tests, %2 points, %3 submissions",
                                                  {counts[0], counts[1], counts[2]}))
        << "</p>\n";
    out << "<table><tr><th>" << html(tarnik::say("student")) << "</th>";
    for (const ExerciseTest& t : exercise.tests) {
        out << "<th>" << html(t.name) << " (" << t.points << ")</th>";
    }
    out << "<th>" << html(tarnik::say("points")) << "</th></tr>\n";
    // Anchors are numbered: two students may well have the same name.
    for (std::size_t n = 0; n < results.size(); ++n) {
        const SubmissionResult& r = results[n];
        // Links to heading s-(n+1) in the second loop. Both loops number the results from 1 in the
        // same order.
        out << "<tr><td><a href=\"#s-" << n + 1 << "\">" << html(r.student) << "</a></td>";
        // A submission with a problem or assembly errors gets one cell spanning every test column
        // instead of a cell per test. The loop below then skips itself by its own condition, so
        // the row keeps its width.
        if (!r.problem.empty() || !r.assembled) {
            out << "<td class=\"fail\" colspan=\"" << exercise.tests.size() << "\">"
                << html(r.problem.empty() ? tarnik::say("assembly errors") : r.problem) << "</td>";
        }
        for (std::size_t i = 0; i < exercise.tests.size() && r.problem.empty() && r.assembled;
             ++i) {
            // A test with no result shows FAIL, just as a failed one does.
            bool ok = i < r.tests.size() && r.tests[i].passed();
            out << "<td class=\"" << (ok ? "pass" : "fail") << "\">"
                << html(ok ? tarnik::say("pass") : tarnik::say("FAIL")) << "</td>";
        }
        out << "<td class=\"points\">" << r.earned << "/" << exercise.totalPoints()
            << "</td></tr>\n";
    }
    out << "</table>\n";
    for (std::size_t n = 0; n < results.size(); ++n) {
        const SubmissionResult& r = results[n];
        out << "<h2 id=\"s-" << n + 1 << "\">"
            << html(tarnik::say("%1: %2 of %3 points", {r.student, std::to_string(r.earned),
                                                        std::to_string(exercise.totalPoints())}))
            << "</h2>\n";
        // A problem or a failed assembly ends this student's section early, so no test details
        // follow.
        if (!r.problem.empty()) {
            out << "<p>" << html(r.problem) << "</p>\n";
            continue;
        }
        if (!r.assembled) {
            out << "<p>" << html(tarnik::say("The program has assembly errors:")) << "</p><pre>"
                << html(r.report) << "</pre>\n";
            continue;
        }
        // Only failed tests get a section, so a student who passed everything shows just the
        // heading.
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
                    out << "<li class=\"check\">"
                        << html(tarnik::say("%1: expected %2, got %3", {c.what, c.expected, c.got}))
                        << "</li>";
                }
            }
            out << "</ul>\n";
            // What the test looks at, drawn as the board showed it at the end.
            auto looksAt = [&t](const std::string& what) {
                return std::any_of(t.checks.begin(), t.checks.end(), [&what](const Check& c) {
                    return c.what.find(what) != std::string::npos;
                });
            };
            // The LCD is drawn when some check's name contains "LCD", or when the test has no
            // checks that could point anywhere else.
            if (looksAt("LCD") || t.checks.empty()) {
                out << lcdPicture(t) << "\n";
            }
            for (const Check& c : t.checks) {
                // Matched by the translated name, unlike the LCD's substring test. The first and
                // last characters of got are dropped before drawing, so a quoted "12" draws 12; a
                // got shorter than 2 characters is passed whole.
                if (c.what == tarnik::say("7-segment display")) {
                    out << displayPicture(t, c.got.size() >= 2 ? c.got.substr(1, c.got.size() - 2)
                                                               : c.got)
                        << "\n";
                }
            }
        }
    }
    out << "</body></html>\n";
    return out.str();
}

} // namespace grade
