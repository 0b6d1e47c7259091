// lcd_match's patterns: the lines they find are the ones the usual regular expressions find,
// in time linear in the line; what needs going back, or is too large, is refused.
#include "grade/exercise/line_pattern.h"

#include <gtest/gtest.h>
#include <regex>

namespace grade {
namespace {

bool finds(const std::string& pattern, const std::string& line) {
    std::string error;
    std::optional<LinePattern> p = LinePattern::compile(pattern, error);
    EXPECT_TRUE(p.has_value()) << pattern << ": " << error;
    return p && p->search(line);
}

// The same answer as ECMAScript's regular expressions, on the kinds of pattern exercises use.
TEST(LinePattern, FindsWhatTheUsualRegularExpressionsFind) {
    const char* const patterns[] = {
        "",          "A",
        "^A",        "A$",
        "^$",        "SUM",
        "^4[0-9] ",  "^SUM=\\d+",
        "\\d{2,3}",  "x{0}y",
        "^\\s*$",    "[^0-9]",
        "a|b|c",     "(ab|cd)+e",
        "(?:ab)*c",  "colou?r",
        "\\.",       "[.]",
        "[a-c-]",    "[\\]x]",
        "\\w+\\W",   "^(\\d\\d):(\\d\\d)$",
        "A+?B",      "[A-F0-9]{4}H",
        "^.{16}$",   "\\x41",
        "\\S\\s\\S", "a{2,}",
        "(a|b){2}c", "()",
        "(|a)b",     "[^]",
    };
    // (Patterns with nested repetitions, which a backtracking engine takes exponential time
    // over, are below: the usual regular expressions cannot be asked about them here.)
    const char* const lines[] = {"",
                                 "A",
                                 "SUM=42",
                                 "42 volts",
                                 "abcde",
                                 "AAAB",
                                 "colour color",
                                 "12:34",
                                 "00FFH",
                                 "aab",
                                 "x.y",
                                 "       ",
                                 "-c",
                                 "]",
                                 "A B",
                                 "0123456789ABCDEF",
                                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    for (const char* pattern : patterns) {
        std::regex usual(pattern);
        for (const char* line : lines) {
            EXPECT_EQ(finds(pattern, line), std::regex_search(line, usual))
                << "/" << pattern << "/ in \"" << line << "\"";
        }
    }
}

// Patterns that take a backtracking engine for ever are as quick as any other here.
TEST(LinePattern, NestedRepetitionsAreLinear) {
    EXPECT_FALSE(finds("(.*)*(.*)*x", std::string(40, 'a')));
    EXPECT_FALSE(finds("(a+)+$", std::string(40, 'a') + "!"));
    EXPECT_TRUE(finds("(.*)*(.*)*x", std::string(40, 'a') + "x"));
}

TEST(LinePattern, RefusesWhatNeedsGoingBackOrIsTooLarge) {
    struct Case {
        std::string pattern;
        const char* says;
    };
    const Case cases[] = {
        {"(a)\\1", "refers back to a group"},
        {"a(?=b)", "looks ahead or behind"},
        {"(?<=a)b", "looks ahead or behind"},
        {"\\bword", "a word's edge"},
        {std::string(20000, '(') + std::string(20000, ')'), "longer than 256"},
        {std::string(20, '(') + "a" + std::string(20, ')'), "deeper than 16"},
        {"(a{100}){100}", "too large"},
        {"a{3,2}", "m below n"},
        {"*a", "nothing before * to repeat"},
        {"(a", "a ( without its )"},
        {"a)", "a ) without its ("},
        {"[a", "a [ without its ]"},
        {"[z-a]", "runs backwards"},
        {"a\\", "a \\ at the end"},
        {"\\q", "no escape \\q"},
        {"^*", "cannot be repeated"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LinePattern::compile(c.pattern, error).has_value()) << c.pattern;
        EXPECT_NE(error.find(c.says), std::string::npos)
            << c.pattern.substr(0, 40) << ": " << error;
    }
}

} // namespace
} // namespace grade
