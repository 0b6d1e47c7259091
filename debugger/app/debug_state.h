// Where the debugger stands with the board.
#pragma once

#include <cstdint>

namespace tarnik {

// RunningFreely: Run let the program go and the board no longer answers the debugger;
// NotConnected: the link failed, or no board was found.
enum class DebugState : std::uint8_t {
    Idle,
    BoardFound,
    Stepping,
    RunningToLine,
    RunningFreely,
    NotConnected,
};

// The state's name as the console prints it; both states away from step mode are "Detached".
const char* stateName(DebugState state);

} // namespace tarnik
