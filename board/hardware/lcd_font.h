// The dot patterns of the LCD's characters: the HD44780's character ROM A00 for 20H-7FH (the
// ASCII set with a yen sign for the backslash and arrows at 7EH and 7FH), the eight CGRAM
// characters for 00H-0FH. The board panel draws the display from these.
#pragma once

#include "board/hardware/lcd_controller.h"

#include <array>
#include <cstdint>

namespace board {

// Eight rows of five dots, bit 4 the leftmost; row 7 is the cursor's row and empty in the ROM.
using Glyph = std::array<std::uint8_t, 8>;

// The pattern the controller shows for a character code. Codes from 80H up (the ROM's
// katakana and symbols) are drawn as an outlined box.
Glyph glyphOf(const LcdController& lcd, std::uint8_t code);

} // namespace board
