// The simulated board of --sim in the native programs: served on a pseudo-terminal from a
// thread of its own, and made COM1.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/app/launch.h"
#include "debugger/link/tarnik_rs.h"

#include <memory>
#include <ostream>
#include <string>

namespace tarnik {

struct ThreadedBoard {
    std::unique_ptr<board::BoardThread> thread;
    std::string title; // "Tarnik, monitor 2.2"
};

// Starts the simulated board when the command line asks for one; false, with the reason
// told on err, when there is no such board.
bool startThreadedBoard(Launch& launch, ThreadedBoard& simulated, std::ostream& err);
// The link's time-outs count in the simulated board's own time, when there is one: a machine
// that keeps the board's thread waiting makes the board late, never silent.
void keepBoardTime(TarnikRS& link, const ThreadedBoard& simulated);

} // namespace tarnik
