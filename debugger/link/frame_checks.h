// What the link's two sides agree on for every frame: attempts, the two answer bytes, and the
// check byte that makes a frame or a reply sum to 0 modulo 256.
#pragma once

#include <cstdint>

namespace tarnik {

constexpr int ATTEMPTS = 3;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;

inline unsigned sumOf(const std::uint8_t* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += bytes[i];
    }
    return sum & 0xFF;
}

inline std::uint8_t checkByte(const std::uint8_t* bytes, int n) {
    return static_cast<std::uint8_t>((256 - sumOf(bytes, n)) & 0xFF);
}

} // namespace tarnik
