// A value the student changes while the program is held: what a name (A, R3, DPTR, PC, CY, an
// SFR, a RAM address like 30H) stands for, what a value written as the assembler reads it
// (42, 2AH, 0x2A, 101010B, 'A') is, and the writes the monitor is asked for. What the monitor
// needs of an SFR (EX0, timer 1, the line's pins) stays as it needs it, and the plan says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnik {

struct ValuePlan {
    // Internal RAM (below 80H) or SFR writes, in order.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> writes;
    std::optional<std::uint16_t> pc;
    std::string note;    // what was kept of the value, when something was
    std::string refusal; // why nothing is written; empty when the plan stands
};

// The state the plan reads: PSW (for the bank and a flag) and SP (for the monitor's bytes).
ValuePlan planValue(const std::string& name, const std::string& value, std::uint8_t psw,
                    std::uint8_t sp);

// A number as the assembler writes it; none when the text is no number.
std::optional<long> parseNumber(const std::string& text);

} // namespace tarnik
