/*
 * FaultRates::parse reads the two chances from a comma-separated text. LineFaults::pass is called
 * once per byte in the order sent; it groups bytes into replies by the gap between their cycles
 * and draws one fate per reply from a generator seeded by the caller, so the same seed and timing
 * give the same faults.
 */
#include "line_faults.h"

#include "board/hardware/tarnik_board.h"

#include <cstdlib>

namespace board {

namespace {
// A gap longer than two byte times starts a new reply.
constexpr std::uint64_t REPLY_GAP = 2 * CYCLES_PER_SERIAL_BYTE;

bool parseChance(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtod must consume the whole text, so "0.5x" is refused.
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && value >= 0 && value <= 1;
}
} // namespace

bool FaultRates::parse(const std::string& text) {
    FaultRates rates;
    std::size_t at = 0;
    // Using <= lets an empty part after a trailing comma be read, and refused for lacking '=':
    // "drop=0.1," fails.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? comma : comma - at);
        std::size_t eq = part.find('=');
        if (eq == std::string::npos) {
            return false;
        }
        std::string name = part.substr(0, eq);
        // A repeated name overwrites the earlier value: "drop=0.1,drop=0.2" gives 0.2.
        double* target = name == "drop"      ? &rates.drop
                         : name == "corrupt" ? &rates.corrupt
                                             : nullptr;
        if (target == nullptr || !parseChance(part.substr(eq + 1), *target)) {
            return false;
        }
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    if (rates.drop + rates.corrupt > 1) {
        return false;
    }
    *this = rates;
    return true;
}

std::optional<std::uint8_t> LineFaults::pass(std::uint8_t byte, std::uint64_t cycle) {
    bool newReply = first_ || cycle - lastCycle_ > REPLY_GAP;
    first_ = false;
    lastCycle_ = cycle;
    if (newReply) {
        double r = std::uniform_real_distribution<double>(0, 1)(random_);
        // One draw decides the fate: with drop 0.1 and corrupt 0.2, r below 0.1 drops the reply,
        // 0.1 to 0.3 corrupts it, anything higher keeps it.
        fate_ = r < rates_.drop                    ? Fate::Drop
                : r < rates_.drop + rates_.corrupt ? Fate::Corrupt
                                                   : Fate::Keep;
        if (fate_ == Fate::Corrupt) {
            // The first byte of the reply takes the damage.
            int bit = std::uniform_int_distribution<int>(0, 7)(random_);
            // Back to Keep, so only the reply's first byte is damaged and the rest pass as sent.
            fate_ = Fate::Keep;
            return static_cast<std::uint8_t>(byte ^ (1U << bit));
        }
    }
    if (fate_ == Fate::Drop) {
        return std::nullopt;
    }
    return byte;
}

} // namespace board
