// What both programs of the debugger do with their command line: tarnik, which serves the
// console and --disasm and hands the window over, and tarnik-window, which shows it.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/link/rs232.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarnik {

std::string usage();

struct Launch {
    enum class Action { Window, Console, Disasm, Help, Version, Refused };
    Action action = Action::Window;
    bool simulate = false;
    int model = 1;
    int version = 22; // of the simulated board's monitor
    PortMap ports;
    std::string file;                         // the first file named; more are ignored
    std::vector<std::string> disasmArguments; // everything after --disasm
    std::string problem;                      // why the command line is refused
};

Launch readLaunch(int argc, char** argv);

// The simulated board of --sim, started and made COM1.
struct SimulatedBoard {
    std::unique_ptr<board::BoardThread> thread;
    std::string title; // "Tarnik, monitor 2.2"
};
// Starts the simulated board when the command line asks for one; false, with the reason
// told on err, when there is no such board.
bool startSimulatedBoard(Launch& launch, SimulatedBoard& simulated, std::ostream& err);

} // namespace tarnik
