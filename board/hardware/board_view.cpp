#include "board_view.h"

namespace board {

BoardView viewOf(const TarnikBoard& board) {
    const LcdController& lcd = board.lcd();
    BoardView view;
    view.displayOn = lcd.displayOn();
    for (int line = 0; line < LcdController::LINES; ++line) {
        view.text[static_cast<std::size_t>(line)] = lcd.shownText(line);
        for (int column = 0; column < LcdController::COLUMNS; ++column) {
            view.cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)] =
                view.displayOn ? glyphOf(lcd, lcd.shownCode(line, column)) : Glyph{};
        }
    }
    int line = 0;
    int column = 0;
    view.cursorShown =
        view.displayOn && (lcd.cursorOn() || lcd.blinkOn()) && lcd.cursorPlace(line, column);
    view.underline = lcd.cursorOn();
    view.blink = lcd.blinkOn();
    view.cursorLine = line;
    view.cursorColumn = column;
    for (int bit = 0; bit < 8; ++bit) {
        view.ledLit[static_cast<std::size_t>(bit)] = ((board.port1() >> bit) & 1) == 0;
    }
    for (int k = 0; k < KEY_COUNT; ++k) {
        view.keyDown[static_cast<std::size_t>(k)] = board.keys().isDown(Key{k});
    }
    return view;
}

ShownCells shownCells(const BoardView& view, bool blinkOn) {
    ShownCells cells = view.cells;
    if (view.cursorShown) {
        Glyph& glyph = cells[static_cast<std::size_t>(view.cursorLine)]
                            [static_cast<std::size_t>(view.cursorColumn)];
        if (view.underline) {
            glyph[7] = 0x1F;
        }
        if (view.blink && blinkOn) {
            glyph.fill(0x1F); // the blinking block covers the character
        }
    }
    return cells;
}

} // namespace board
