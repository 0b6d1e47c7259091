// What a person sees of the board at one moment: the LCD's glass, the LEDs on port 1 and the
// keys held down. The board's thread takes it; a window draws it.
#pragma once

#include "board/hardware/keypad.h"
#include "board/hardware/lcd_font.h"
#include "board/hardware/tarnik_board.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    // The LCD's hints raised since power-on (LcdHint bits).
    std::uint8_t lcdHints = 0;
    // LED n lights while P1.n is low.
    std::array<bool, 8> ledLit{};
    std::array<bool, KEY_COUNT> keyDown{};
    // The 7-segment display: how bright each segment of each digit (0 the rightmost) looks,
    // 0-255 (full from an eighth of the last 20 ms lit), and its digits as text.
    std::array<std::array<std::uint8_t, 8>, SevenSegmentDisplay::DIGITS> segmentLight{};
    std::string displayText;
    // The 8255's 24 pins: their levels, which are outputs, and the switches' positions.
    std::array<std::uint8_t, 3> pins{};
    std::array<std::uint8_t, 3> outputs{};
    std::array<std::uint8_t, 3> switches{};
    // The stepper motor: the phases driven (bit n for PC n) and the angle turned, clockwise.
    std::uint8_t motorPhases = 0;
    double motorDegrees = 0;
    std::uint8_t dac = 0;
    std::array<std::uint8_t, AdcConverter::KNOBS> knobs{};
    // The D/A converter's output as the scope shows it, at the time base asked for.
    int timeBase = 0;
    std::vector<DacConverter::Column> scope;

    bool operator==(const BoardView&) const = default;
};

// timeBase: the scope's, an index into DacConverter::TIME_BASES_US.
BoardView viewOf(const TarnikBoard& board, int timeBase = 0);

// The processor between two instructions: for the views of a program that runs, and for why
// it does not answer the monitor.
struct CpuSnapshot {
    std::array<std::uint8_t, 128> ram{};
    std::array<std::uint8_t, 128> sfr{}; // 80H-FFH, as the program reads them
    std::uint16_t pc = 0;
    std::uint8_t sfrAt(std::uint8_t address) const { return sfr[address & 0x7FU]; }
};
CpuSnapshot cpuSnapshotOf(const TarnikBoard& board);

// The controller blinks at about 1.2 Hz: the block is on for 400 ms, off for 400 ms.
constexpr int BLINK_PHASE_MS = 400;
// Whether the blinking block is on at a moment (milliseconds of any steady clock).
inline bool blinkPhaseOn(long long milliseconds) {
    return milliseconds / BLINK_PHASE_MS % 2 == 0;
}

using ShownCells = std::array<std::array<Glyph, LcdController::COLUMNS>, LcdController::LINES>;
// The dots of every place as the glass shows them: the cursor's underline on the row below the
// character, and in the blink's on phase the block over it.
ShownCells shownCells(const BoardView& view, bool blinkOn);

} // namespace board
