// What a person sees of the board at one moment: the LCD's glass, the LEDs on port 1 and the
// keys held down. The board's thread takes it; a window draws it.
#pragma once

#include "board/hardware/keypad.h"
#include "board/hardware/lcd_font.h"
#include "board/hardware/tarnik_board.h"

#include <array>
#include <cstdint>
#include <string>

namespace board {

struct BoardView {
    bool displayOn = false;
    // The dots of each place of the glass; blank while the display is off.
    std::array<std::array<Glyph, LcdController::COLUMNS>, LcdController::LINES> cells{};
    std::array<std::string, LcdController::LINES> text; // the lines as text (LcdController)
    // The cursor's place, when the display shows it: an underline, a blinking block, or both.
    bool cursorShown = false;
    bool underline = false;
    bool blink = false;
    int cursorLine = 0;
    int cursorColumn = 0;
    // LED n lights while P1.n is low.
    std::array<bool, 8> ledLit{};
    std::array<bool, KEY_COUNT> keyDown{};

    bool operator==(const BoardView&) const = default;
};

BoardView viewOf(const TarnikBoard& board);

} // namespace board
