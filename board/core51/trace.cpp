#include "trace.h"

#include <array>
#include <cstdio>

namespace core51 {

namespace {

// The CRC-32 of zip and PNG (reflected, polynomial EDB88320h), as other simulators' traces
// are checked with it.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < n; ++i) {
        c = CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

} // namespace

std::string traceLine(const Cpu51& cpu) {
    unsigned long crc = crc32(cpu.iram.data(), cpu.iram.size());
    char line[160];
    int n = std::snprintf(line, sizeof line,
                          "PC=%04X A=%02X B=%02X PSW=%02X SP=%02X DPTR=%04X R0..R7=", cpu.pc,
                          cpu.sfr(ACC), cpu.sfr(B), cpu.sfr(PSW), cpu.sfr(SP), cpu.dptr());
    for (int r = 0; r < 8; ++r) {
        n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%02X", cpu.reg(r));
    }
    std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), " IRAM=%08lX CYC=%llu", crc,
                  static_cast<unsigned long long>(cpu.cycles));
    return line;
}

} // namespace core51
