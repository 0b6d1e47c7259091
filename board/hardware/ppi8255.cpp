#include "ppi8255.h"

#include <cctype>

namespace board {

void Ppi8255::reset() {
    control_ = RESET_CONTROL;
    latch_.fill(0);
}

std::uint8_t Ppi8255::outputs(int port) const {
    switch (port) {
    case A: return (control_ & 0x10) != 0 ? 0x00 : 0xFF;
    case B: return (control_ & 0x02) != 0 ? 0x00 : 0xFF;
    default:
        return static_cast<std::uint8_t>(((control_ & 0x08) != 0 ? 0x00 : 0xF0) |
                                         ((control_ & 0x01) != 0 ? 0x00 : 0x0F));
    }
}

std::uint8_t Ppi8255::pins(int port) const {
    auto p = static_cast<std::size_t>(port);
    std::uint8_t out = outputs(port);
    return static_cast<std::uint8_t>((latch_[p] & out) | (switches_[p] & ~out));
}

std::uint8_t Ppi8255::read(int address) const {
    if (address >= 3) {
        return 0xFF;
    }
    return pins(address); // an output's pin is its latch
}

void Ppi8255::write(int address, std::uint8_t value) {
    if (address < 3) {
        latch_[static_cast<std::size_t>(address)] = value;
    } else if ((value & 0x80) != 0) {
        control_ = value; // a mode set clears every output latch
        latch_.fill(0);
    } else {
        // Bit set/reset of port C: bits 3-1 the bit, bit 0 its new value.
        auto bit = static_cast<std::uint8_t>(1U << ((value >> 1) & 7));
        latch_[C] =
            static_cast<std::uint8_t>((value & 1) != 0 ? latch_[C] | bit : latch_[C] & ~bit);
    }
}

void Ppi8255::setSwitch(int port, int bit, bool high) {
    std::uint8_t& s = switches_[static_cast<std::size_t>(port)];
    auto mask = static_cast<std::uint8_t>(1U << bit);
    s = static_cast<std::uint8_t>(high ? s | mask : s & ~mask);
}

bool parsePinName(const char* text, int& port, int& bit) {
    if (std::toupper(static_cast<unsigned char>(text[0])) != 'P') {
        return false;
    }
    int p = std::toupper(static_cast<unsigned char>(text[1])) - 'A';
    if (p < 0 || p > 2 || text[2] < '0' || text[2] > '7' || text[3] != '\0') {
        return false;
    }
    port = p;
    bit = text[2] - '0';
    return true;
}

} // namespace board
