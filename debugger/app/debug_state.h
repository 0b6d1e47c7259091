// Where the debugger stands with the board.
#pragma once

#include <cstdint>

namespace tarnik {

// RunningFreely: Run let the program go and the board no longer answers the debugger;
// NotConnected: the link failed, or no board was found; BoardReset: the simulated board's reset
// key was pressed, the monitor started over and the program must be loaded again.
enum class DebugState : std::uint8_t {
    Idle,
    BoardFound,
    Stepping,
    RunningToLine,
    RunningFreely,
    NotConnected,
    BoardReset,
};

// What a message offers to do at one click, beside OK.
enum class Offer : std::uint8_t {
    None,
    ResetBoardAndReload, // the board's reset key, then the debugger's Reset
};

// The state's name as the console prints it; both states away from step mode are "Detached".
const char* stateName(DebugState state);

} // namespace tarnik
