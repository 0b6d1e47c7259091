// A debugging session on the simulated board in this thread: the board-time line, the link
// and the session together. The page and tarnik.js under node run on it; a session is
// deterministic, the same calls give the same answers every run.
#pragma once

#include "debugger/app/debug_session.h"
#include "debugger/link/board_time_line.h"

#include <chrono>
#include <optional>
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
    // The board must exist (simulatedBoardEprom).
    explicit SimulatedSession(const board::Eprom& eprom);
    SimulatedSession(const SimulatedSession&) = delete;
    SimulatedSession& operator=(const SimulatedSession&) = delete;

    DebugSession& session() { return session_; }
    BoardTimeLine& line() { return line_; }
    // Board time passes: a program that runs goes on, the keys held stay held.
    void advance(std::chrono::microseconds time);
    // Board time passes as it does beside the window: the program goes on, and every 200 ms of
    // it the window's timer looks whether a run towards a line has ended. Answers what the last
    // look found, when the run ended.
    std::optional<Outcome> advanceAsWindow(std::chrono::microseconds time);
    // Whether the board is running the program: after Run, or towards a line.
    bool running() const { return session_.running(); }

private:
    BoardTimeLine line_;
    TarnikRS link_;
    DebugSession session_;
    std::uint64_t sinceTick_ = 0; // board cycles since the window's timer last ticked
};

} // namespace tarnik
