// Standard input as command lines: bytes in as they come, whole lines out. A line longer than
// any command is refused whole, however it arrives, so that its end is never taken for a
// command of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace board {

class InputLines {
public:
    static constexpr std::size_t LONGEST = 4096;

    struct Line {
        std::string text;     // without its line end
        bool tooLong = false; // refused: text holds its first characters only
    };
    // The lines that the bytes complete.
    std::vector<Line> feed(std::string_view bytes);

private:
    std::string pending_; // the line so far; past LONGEST only its first characters
};

// A text as it may be echoed to a terminal: at most 60 characters, each one that is no
// printable ASCII as \xHH.
std::string printable(std::string_view text);

} // namespace board
