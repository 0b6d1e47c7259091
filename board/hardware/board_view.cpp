#include "board_view.h"

#include <algorithm>

namespace board {

BoardView viewOf(const TarnikBoard& board, int timeBase) {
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
    view.lcdHints = lcd.hints();
    for (int bit = 0; bit < 8; ++bit) {
        view.ledLit[static_cast<std::size_t>(bit)] = ((board.port1() >> bit) & 1) == 0;
    }
    for (int k = 0; k < KEY_COUNT; ++k) {
        view.keyDown[static_cast<std::size_t>(k)] = board.keys().isDown(Key{k});
    }
    std::uint64_t now = board.cycles();
    SevenSegmentDisplay::Brightness light = board.display().brightness(now);
    for (std::size_t d = 0; d < light.size(); ++d) {
        for (std::size_t s = 0; s < 8; ++s) {
            // A multiplexed display drives each digit harder for its share of the time: a
            // digit lit an eighth of the time looks as bright as one lit all the time.
            double looks = std::min(light[d][s] * SevenSegmentDisplay::DIGITS, 1.0);
            view.segmentLight[d][s] = static_cast<std::uint8_t>(looks * 255 + 0.5);
        }
    }
    view.displayText = board.display().text(now);
    for (int port = 0; port < 3; ++port) {
        auto p = static_cast<std::size_t>(port);
        view.pins[p] = board.ppi().pins(port);
        view.outputs[p] = board.ppi().outputs(port);
        view.switches[p] = board.ppi().switches(port);
    }
    view.motorPhases = board.motor().phases();
    view.motorDegrees = board.motor().degrees();
    view.dac = board.dac().value();
    for (int k = 0; k < AdcConverter::KNOBS; ++k) {
        view.knobs[static_cast<std::size_t>(k)] = board.adc().knob(k);
    }
    view.timeBase = timeBase;
    view.scope = board.dac().trace(timeBase, now);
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

CpuSnapshot cpuSnapshotOf(const TarnikBoard& board) {
    const core51::Cpu51& cpu = board.cpu();
    CpuSnapshot snapshot;
    snapshot.ram = cpu.iram;
    for (unsigned a = 0x80; a <= 0xFF; ++a) {
        snapshot.sfr[a - 0x80] = cpu.sfr(static_cast<std::uint8_t>(a));
    }
    snapshot.pc = cpu.pc;
    return snapshot;
}

} // namespace board
