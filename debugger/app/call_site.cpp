#include "call_site.h"

#include <algorithm>

namespace tarnik {

std::optional<CallSite> findCaller(const std::array<std::uint8_t, 128>& ram, int sp,
                                   Disassembler& disassembler,
                                   const std::function<bool(std::uint16_t)>& ownsCall) {
    // A call pushes the low byte of its return address first: the high byte lies above it.
    for (int top = std::min(sp, 127); top >= 1; --top) {
        auto back = static_cast<std::uint16_t>(ram[static_cast<std::size_t>(top)] << 8 |
                                               ram[static_cast<std::size_t>(top - 1)]);
        for (int length : {3, 2}) { // LCALL, ACALL
            auto at = static_cast<std::uint16_t>(back - length);
            if (back < length || !ownsCall(at)) {
                continue;
            }
            DisasmLine line;
            disassembler.disassembleLine(line, at);
            if (line.isCall && line.length == length) {
                return CallSite{at, line.callTarget};
            }
        }
    }
    return std::nullopt;
}

} // namespace tarnik
