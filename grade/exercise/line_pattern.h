// The regular expressions of an exercise's lcd_match, searched for in a line of the LCD in time
// linear in the line, whatever the pattern: compiled to an automaton that is run on every
// state at once, never by trying and going back. The syntax is the usual one (ECMAScript's):
// characters and escapes (\d \w \s and their capitals, \. and the like), . and [classes],
// ^ and $, groups ( ) and (?: ), |, and * + ? {n} {n,} {n,m} (a lazy ? after them is taken and
// changes nothing for a search). What needs going back (\1, (?=, (?!, (?<=) is refused, and so
// are patterns longer or deeper than an exercise needs.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grade {

class LinePattern {
public:
    static constexpr std::size_t LONGEST = 256;  // characters of a pattern
    static constexpr int DEEPEST = 16;           // groups within groups
    static constexpr std::size_t LARGEST = 4096; // states of the automaton

    // The pattern compiled, or none with what is wrong in error.
    static std::optional<LinePattern> compile(std::string_view pattern, std::string& error);
    // Whether the pattern matches somewhere in the line.
    bool search(std::string_view line) const;

private:
    struct State {
        enum class Kind : unsigned char { Byte, Split, Jump, LineStart, LineEnd, Match };
        Kind kind = Kind::Match;
        std::bitset<256> bytes; // Byte: the bytes it takes
        int next = -1;
        int other = -1; // Split: the second way
    };
    friend class PatternCompiler;

    std::vector<State> states_;
    int start_ = 0;
};

} // namespace grade
