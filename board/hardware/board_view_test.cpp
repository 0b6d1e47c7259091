// What the panel draws, without a window: the LCD's dot patterns and the board's view.
#include "board_view.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(LcdFont, RomPatternsAndCgram) {
    LcdController lcd(0.9216);
    Glyph a = glyphOf(lcd, 'A');
    EXPECT_EQ(a, (Glyph{0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}));
    EXPECT_EQ(glyphOf(lcd, ' '), Glyph{});
    EXPECT_EQ(glyphOf(lcd, 0x5C)[2], 0x1F); // the yen sign's bar
    EXPECT_EQ(glyphOf(lcd, 0xDF), (Glyph{0x1C, 0x14, 0x1C, 0x00, 0x00, 0x00, 0x00, 0x00})); // °
    for (int code : {0x10, 0x1F, 0x80, 0x9F, 0xA0, 0xFE}) {
        EXPECT_EQ(glyphOf(lcd, static_cast<std::uint8_t>(code)), Glyph{}) << code;
    }
    for (int code = 0x20; code < 0x100; ++code) {
        Glyph g = glyphOf(lcd, static_cast<std::uint8_t>(code));
        EXPECT_EQ(g[7], 0) << code; // the cursor's row stays free
        for (auto row : g) {
            EXPECT_LT(row, 0x20) << code; // five dots a row
        }
    }
    // CGRAM character 2 at codes 02H and 0AH.
    std::uint64_t t = 20000;
    lcd.writeInstruction(0x40 + 16, t);
    for (std::uint8_t row : {0x01, 0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}) {
        t += 100;
        lcd.writeData(row, t);
    }
    EXPECT_EQ(glyphOf(lcd, 0x02)[4], 0x10);
    EXPECT_EQ(glyphOf(lcd, 0x0A), glyphOf(lcd, 0x02));
}

TEST(BoardView, DisplayCursorLedsAndKeys) {
    Eprom eprom{};
    eprom.fill(0xFF);
    TarnikBoard board(eprom);
    board.runUntil(20000);
    auto instruction = [&board](std::uint8_t i) {
        board.writeExternal(IO_LCDWC, i);
        board.runUntil(board.cycles() + 2000);
    };
    instruction(0x38);
    instruction(0x0E); // display and underline cursor
    board.writeExternal(IO_LCDWD, 'H');
    board.runUntil(board.cycles() + 100);
    BoardView view = viewOf(board);
    EXPECT_TRUE(view.displayOn);
    EXPECT_EQ(view.cells[0][0], glyphOf(board.lcd(), 'H'));
    EXPECT_EQ(view.text[0], "H               ");
    EXPECT_TRUE(view.cursorShown);
    EXPECT_TRUE(view.underline);
    EXPECT_FALSE(view.blink);
    EXPECT_EQ(view.cursorColumn, 1);
    instruction(0x08); // display off: the glass is blank, the text kept
    view = viewOf(board);
    EXPECT_EQ(view.cells[0][0], Glyph{});
    EXPECT_FALSE(view.cursorShown);
    board.cpu().setSfr(core51::P1, 0xF0); // LEDs light where the pin is low
    board.pressKey(*Key::named("ENT"));
    view = viewOf(board);
    EXPECT_EQ(view.ledLit,
              (std::array<bool, 8>{true, true, true, true, false, false, false, false}));
    EXPECT_TRUE(view.keyDown[14]);
    EXPECT_FALSE(view.keyDown[0]);
}

} // namespace
} // namespace board
