// Faults on the board's serial line, for testing how the debugger recovers: each reply the
// board sends is lost, or has one bit damaged, with the given chances.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace board {

struct FaultRates {
    double drop = 0;
    double corrupt = 0;
    // "drop=P,corrupt=P" (either part may be left out); false when malformed or out of 0-1.
    bool parse(const std::string& text);
};

class LineFaults {
public:
    LineFaults(FaultRates rates, std::uint32_t seed) : rates_(rates), random_(seed) {}
    // The byte as it reaches the PC, or none. Bytes sent back to back are one reply.
    std::optional<std::uint8_t> pass(std::uint8_t byte, std::uint64_t cycle);

private:
    enum class Fate { Keep, Drop, Corrupt };
    FaultRates rates_;
    std::mt19937 random_;
    Fate fate_ = Fate::Keep;
    std::uint64_t lastCycle_ = 0;
    bool first_ = true;
};

} // namespace board
