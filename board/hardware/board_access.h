// A simulated board as a front end reaches it: its keys, its reset key, its knobs and switches
// and what it shows. The
// board runs on a thread of its own (served on a pseudo-terminal) or in the caller's thread in
// the board's own time; the front end does not care which.
#pragma once

#include "board/hardware/board_view.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace board {

class BoardAccess {
public:
    virtual ~BoardAccess() = default;
    virtual void pressKey(Key key) = 0;
    virtual void releaseKey(Key key) = 0;
    // The key held for 100 ms and let go; returns once the board has seen it up for as long,
    // so that keys typed one after the other reach the board so.
    virtual void typeKey(Key key) = 0;
    virtual void pressResetKey() = 0;
    // A knob of the A/D converter (0-6) turned to a value.
    virtual void setKnob(int knob, std::uint8_t value) = 0;
    // The switch on a pin of the 8255 (port 0-2 for A-C, bit 0-7).
    virtual void setPinSwitch(int port, int bit, bool high) = 0;
    // The scope's time base for the views from now on, an index into
    // DacConverter::TIME_BASES_US.
    virtual void setScopeTimeBase(int timeBase) = 0;
    // The program's own machine cycles (the monitor's work between steps left out): since the
    // stopwatch was reset, and since the monitor last let the program go on.
    // With them, the program's own instructions since power-on and the board's time.
    struct StopwatchReading {
        std::uint64_t total = 0;
        std::uint64_t sinceStop = 0;
        std::uint64_t instructions = 0;
        std::uint64_t boardCycles = 0;
    };
    virtual StopwatchReading stopwatch() = 0;
    virtual void resetStopwatch() = 0;
    // The board as it looked after its last change.
    virtual BoardView view() const = 0;
    // The processor as it stands now, between two instructions.
    virtual CpuSnapshot cpu() = 0;
    // Lets the board run on for the time (a program that runs goes on meanwhile).
    virtual void pass(std::chrono::milliseconds time) = 0;

    // The board's history (BoardHistory), for stepping back: a mark of its whole state now;
    // back (or forward) to a mark, false when it was dropped to keep within the budget; whether
    // an input given after going back has started a new future since last asked; everything
    // forgotten; the budget, and what is kept.
    using HistoryMark = std::uint64_t;
    virtual HistoryMark markHistory() = 0;
    virtual bool restoreHistory(HistoryMark mark) = 0;
    virtual bool historyHas(HistoryMark mark) = 0;
    virtual bool historyFutureDropped() = 0;
    virtual void clearHistory() = 0;
    virtual void setHistoryBudget(std::size_t bytes) = 0;
    virtual std::size_t historyBytes() = 0;
    virtual std::size_t historyBudget() = 0;
};

} // namespace board
