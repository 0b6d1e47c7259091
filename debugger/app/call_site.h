// Where a program that stands in code without source lines (a routine of the monitor, mostly)
// was called from: found on the stack, as a debugger finds a caller.
#pragma once

#include "debugger/disasm/disassembler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace tarnik {

struct CallSite {
    std::uint16_t call = 0;   // the address of the LCALL or ACALL
    std::uint16_t target = 0; // what it called
};

// The topmost return address on the stack (SP down to 01H) that follows a call at an address
// the program owns (ownsCall: a line of the student's source, say).
std::optional<CallSite> findCaller(const std::array<std::uint8_t, 128>& ram, int sp,
                                   Disassembler& disassembler,
                                   const std::function<bool(std::uint16_t)>& ownsCall);

} // namespace tarnik
