// What both programs of the debugger do with their command line: tarnik, which serves the
// console and --disasm and hands the window over, and tarnik-window, which shows it.
#pragma once

#include "debugger/link/rs232.h"

#include <string>
#include <vector>

namespace tarnik {

std::string usage();

struct Launch {
    enum class Action { Window, Console, Disasm, Help, Version, Refused };
    Action action = Action::Window;
    bool simulate = false;
    bool resetLayout = false; // the window's docks as they come, not as the user left them
    int model = 1;
    int version = 22;   // of the simulated board's monitor
    int historyMb = 64; // the most the simulated board's history keeps, for stepping back
    PortMap ports;
    std::string file;                         // the first file named; more are ignored
    std::vector<std::string> disasmArguments; // everything after --disasm
    std::string problem;                      // why the command line is refused
};

Launch readLaunch(int argc, char** argv);

} // namespace tarnik
