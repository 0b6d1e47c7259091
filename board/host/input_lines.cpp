/*
 * Splits standard input into newline-ended lines, keeping the unfinished line in pending_ between
 * feed calls; printable makes any text fit to echo.
 */
#include "input_lines.h"

#include <cstdio>

namespace board {

std::vector<InputLines::Line> InputLines::feed(std::string_view bytes) {
    std::vector<Line> lines;
    for (char c : bytes) {
        if (c != '\n') {
            // Keeping LONGEST + 1 characters is enough for the check below: a 4,350-character line
            // keeps 4,097 and is marked too long.
            if (pending_.size() < LONGEST + 1) {
                pending_ += c;
            }
            continue;
        }
        bool tooLong = pending_.size() > LONGEST;
        Line line{std::move(pending_), tooLong};
        pending_.clear();
        // Only an accepted line loses a trailing carriage return: "key 5\r\n" gives "key 5".
        if (!line.tooLong && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string printable(std::string_view text) {
    constexpr std::size_t MOST = 60;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < MOST; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so every backslash in the output starts an escape.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return text.size() > MOST ? out + "..." : out;
}

} // namespace board
