// Values the student changes while the program is held, external data read through the
// monitor, and the simulated board's stopwatch.
#include "common/texts.h"
#include "debugger/app/debugger_core.h"
#include "debugger/app/value_edit.h"

#include <algorithm>

namespace tarnik {

namespace {
// The start of the I/O page: readExternal stops short of it unless the caller passes ioPage.
constexpr std::uint16_t IO_PAGE = 0xFF00;
// Twelve clock periods a machine cycle at 11.0592 MHz, about 1.085 µs: 921600 cycles make exactly
// one second.
constexpr double MICROSECONDS_PER_CYCLE = 12.0 / 11.0592;
} // namespace

double DebuggerCore::microseconds(std::uint64_t cycles) {
    return static_cast<double>(cycles) * MICROSECONDS_PER_CYCLE;
}

// Refused outright unless Stepping; otherwise planValue turns the name and text into data writes
// and maybe a new PC, given the current PSW, SP and the bank the program was held in. A failed
// write ends in a message and leaves both answer and refusal empty.
ValueChange DebuggerCore::setValue(const std::string& name, const std::string& value) {
    ValueChange change;
    if (state_ != DebugState::Stepping) {
        change.refusal = say("values change while the program is held (Stepping)");
        return change;
    }
    guarded([&] {
        if (!checkControl()) {
            return;
        }
        if (!hasExtras()) {
            tellPlainMonitor(say("the registers and the RAM can only be watched."));
            return;
        }
        link_.readRegisters();
        ValuePlan plan =
            planValue(name, value, link_.registers[REG_PSW], link_.registers[REG_SP], heldPsw_);
        if (!plan.refusal.empty()) {
            change.refusal = plan.refusal;
            return;
        }
        for (auto [address, byte] : plan.writes) {
            if (!link_.writeData(address, byte)) {
                message(say("The monitor refused to write %1.\n", {name}), say(" Value "));
                return;
            }
        }
        if (plan.pc) {
            link_.setPc(*plan.pc);
        }
        if (!plan.note.empty()) {
            ui_.showNote(plan.note);
        }
        std::uint8_t held = heldPsw_;
        link_.readState();
        refreshAll();
        heldPsw_ = held; // the monitor goes on in the bank it held the program in
        change.answer = plan.answer;
    });
    return change;
}

std::optional<std::vector<std::uint8_t>> DebuggerCore::readExternal(std::uint16_t address,
                                                                    int count, bool ioPage) {
    if (state_ != DebugState::Stepping) {
        return std::nullopt;
    }
    // Example: address FEF0H and count 300 clamp to 256, then stop at the I/O page: FF00H − FEF0H
    // = 16 bytes.
    count = std::clamp(count, 1, 256);
    if (!ioPage && address + count > IO_PAGE) {
        if (address >= IO_PAGE) {
            return std::nullopt;
        }
        count = IO_PAGE - address; // up to the I/O page
    }
    // With ioPage set, the read still ends at FFFFH: from FFF0H at most 16 bytes.
    count = std::min(count, 0x10000 - address);
    std::optional<std::vector<std::uint8_t>> bytes;
    guarded([&] {
        if (!checkControl()) {
            return;
        }
        if (!hasExtras()) {
            tellPlainMonitor(say("the external RAM cannot be read either."));
            return;
        }
        bytes = link_.readExternal(address, count);
    });
    return bytes;
}

// Only the simulated board counts cycles, so a real board gives none.
std::optional<board::BoardAccess::StopwatchReading> DebuggerCore::stopwatch() {
    if (simulated_ == nullptr) {
        return std::nullopt;
    }
    return simulated_->stopwatch();
}

void DebuggerCore::resetStopwatch() {
    if (simulated_ != nullptr) {
        simulated_->resetStopwatch();
    }
}

} // namespace tarnik
