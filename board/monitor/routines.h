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
    // What it waits for from the student, "a key on the board"; none for a routine that
    // does not wait for one.
    const char* waitsFor = nullptr;
};

std::span<const MonitorRoutine> monitorRoutines();

// The routine whose entry point is address; none for another address.
const MonitorRoutine* routineEntry(std::uint16_t address);
// Its name.
const char* routineAt(std::uint16_t address);

} // namespace board
