// The board's clock: an 8051 at 11.0592 MHz, twelve periods a machine cycle.
#pragma once

#include <cstdint>

namespace board {

// 921,600 machine cycles a second, 160 of them for a byte at 57,600 baud.
constexpr std::uint64_t CYCLES_PER_SECOND = 921600;
constexpr std::uint64_t CYCLES_PER_SERIAL_BIT = 16;
constexpr std::uint64_t CYCLES_PER_SERIAL_BYTE = 10 * CYCLES_PER_SERIAL_BIT;

} // namespace board
