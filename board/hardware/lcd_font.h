// The LCD's characters: the HD44780's character ROM A00 (the ASCII set with a yen sign for the
// backslash and arrows at 7EH and 7FH, then katakana, Greek letters and symbols from A0H up)
// and the eight CGRAM characters at 00H-0FH, as dots for the panel and as text.
#pragma once

#include "board/hardware/lcd_controller.h"

#include <array>
#include <cstdint>
#include <string>

namespace board {

// Eight rows of five dots, bit 4 the leftmost; row 7 is the cursor's row and empty in the ROM.
using Glyph = std::array<std::uint8_t, 8>;

// The pattern the controller shows for a character code; blank where the ROM has none.
Glyph glyphOf(const LcdController& lcd, std::uint8_t code);

// How a character code is written as text: ASCII where it has a look-alike, else the nearest
// Unicode character in UTF-8 (the yen sign, arrows, half-width katakana, "°" for DFH, Greek
// letters); a box for the CGRAM's codes and a blank where the ROM has none.
std::string characterText(std::uint8_t code);

} // namespace board
