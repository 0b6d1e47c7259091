// A value the student changes while the program is held: what a name (A, R3, DPTR, PC, CY, an
// SFR, a RAM address like 30 or 30H) stands for, what the value typed is (a number as the
// debugger reads every number: 2A, 2AH, 0x2A, 42., '*'), and the writes the monitor is asked
// for. What the monitor needs of an SFR (EX0, timer 1, the line's pins) stays as it needs it,
// and the plan says so.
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
    std::string answer;  // what is written: "30H = 55H (85.)"
};

// The state the plan reads: PSW (for the bank and a flag) and SP (for the monitor's bytes), and
// PSW as it was when the monitor held the program (its bank is the one the monitor works in).
ValuePlan planValue(const std::string& name, const std::string& value, std::uint8_t psw,
                    std::uint8_t sp, std::uint8_t heldPsw);
// The writes alone, before the plan is checked against where the monitor keeps its bytes.
ValuePlan planWrites(const std::string& name, const std::string& value, std::uint8_t psw,
                     std::uint8_t sp);

} // namespace tarnik
