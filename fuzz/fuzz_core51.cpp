// Fuzz target: the 8051 core on an image made from the input, with external data memory,
// serial bytes arriving and port pins changing while it runs.
//   input: 4 port pin levels, 4 serial bytes, then the code from 0000H
#include "board/core51/cpu51.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

class FuzzBoard : public core51::Board51 {
public:
    std::uint8_t readExternal(std::uint16_t address) override { return xdata[address]; }
    void writeExternal(std::uint16_t address, std::uint8_t value) override {
        xdata[address] = value;
    }
    std::uint8_t serialShiftIn() override { return shiftIn; }
    std::array<std::uint8_t, 65536> xdata{};
    std::uint8_t shiftIn = 0xFF;
};

constexpr std::size_t HEADER = 8;
constexpr int STEPS = 20000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HEADER) {
        return 0;
    }
    static std::array<std::uint8_t, 65536> code;
    code.fill(0xFF);
    std::memcpy(code.data(), data + HEADER, std::min(size - HEADER, code.size()));
    FuzzBoard board;
    board.shiftIn = data[4];
    core51::Cpu51 cpu(code.data(), board);
    for (int i = 0; i < STEPS; ++i) {
        if (i % 2500 == 0) {
            int n = (i / 2500) % 4;
            cpu.setPortPins(n, data[n]);
            cpu.receiveSerial(data[4 + n], (data[n] & 1) != 0);
        }
        cpu.step();
    }
    return 0;
}
