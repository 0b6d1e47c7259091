// A debugging session on the simulated board in this thread: the board-time line, the link
// and the console's commands together. The page and tarnik.js under node run on it; a session
// is deterministic, the same commands give the same output every run.
#pragma once

#include "debugger/app/console.h"
#include "debugger/link/board_time_line.h"

#include <chrono>
#include <ostream>
#include <string>

namespace tarnik {

// The EPROM of the simulated board model with the monitor version; false, with the reason told
// on err, for a pair that has none.
bool simulatedBoardEprom(int model, int version, board::Eprom& eprom, std::ostream& err);
// "Tarnik, monitor 2.2".
std::string boardTitle(int model, int version);

class SimulatedSession {
public:
    // The board must exist (simulatedBoardEprom); out takes what the console prints.
    SimulatedSession(const board::Eprom& eprom, std::ostream& out);
    SimulatedSession(const SimulatedSession&) = delete;
    SimulatedSession& operator=(const SimulatedSession&) = delete;

    ConsoleFrontEnd& console() { return console_; }
    DebuggerCore& core() { return console_.core(); }
    BoardTimeLine& line() { return line_; }
    // Board time passes: a program that runs goes on, the keys held stay held.
    void advance(std::chrono::microseconds time);
    // What the window's timer does every 200 ms: looks whether a run towards a line has ended.
    void tick() { core().waitTick(); }
    // Board time passes as it does beside the window: the program goes on, and every 200 ms of
    // it the timer ticks.
    void advanceAsWindow(std::chrono::microseconds time);
    // Whether the board is running the program: after Run, or towards a line.
    bool running() { return core().stopEnabled(); }

private:
    BoardTimeLine line_;
    TarnikRS link_;
    ConsoleFrontEnd console_;
    std::uint64_t sinceTick_ = 0; // board cycles since the window's timer last ticked
};

} // namespace tarnik
