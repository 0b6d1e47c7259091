// Standard input's command lines: whole lines however the bytes come, and a line too long for
// any command refused whole, its end never taken for a command.
#include "board/host/input_lines.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(InputLines, WholeLinesAndTooLongOnesRefusedWhole) {
    InputLines input;
    EXPECT_TRUE(input.feed("key ").empty());
    std::vector<InputLines::Line> lines = input.feed("5\r\npin PA0 1\n");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].text, "key 5");
    EXPECT_EQ(lines[1].text, "pin PA0 1");
    // 4,352 bytes of junk ending in a command, in pieces: one line, refused.
    std::string junk(4340, 'x');
    EXPECT_TRUE(input.feed(junk.substr(0, 3000)).empty());
    EXPECT_TRUE(input.feed(junk.substr(3000)).empty());
    lines = input.feed(" pin PA0 0\nreset\n");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0].tooLong);
    EXPECT_FALSE(lines[1].tooLong);
    EXPECT_EQ(lines[1].text, "reset");
}

TEST(InputLines, EchoedTextIsPrintableAndShort) {
    EXPECT_EQ(printable("pin PA0 1"), "pin PA0 1");
    EXPECT_EQ(printable("a\x1b[2Jb\\"), "a\\x1B[2Jb\\x5C");
    EXPECT_EQ(printable(std::string(70, 'y')), std::string(60, 'y') + "...");
}

} // namespace
} // namespace board
