// The routines the monitor offers a program, from its table of entry points at 8100H: their
// names, what they take and what they give. docs/monitor-routines.md shows this same table to
// students, and the page's hovers show it too.
#pragma once

#include <cstdint>
#include <span>

namespace board {

struct MonitorRoutine {
    const char* name;
    std::uint16_t entry;
    const char* in;  // the registers it takes, "-" for none
    const char* out; // what it gives and does
};

std::span<const MonitorRoutine> monitorRoutines();

// The name of the routine whose entry point is address; none for another address.
const char* routineAt(std::uint16_t address);

} // namespace board
