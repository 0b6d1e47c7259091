// The 8255A programmable peripheral interface at CS55A-CS55D: ports A, B and C and the control
// word, in mode 0 as the data sheet has it. A control word with bit 7 set chooses the
// directions (group A: port A and the upper half of C; group B: port B and the lower half of C)
// and clears the output latches; with bit 7 clear it sets or resets one bit of port C. An input
// reads its pins, an output its latch. Modes 1 and 2 work as mode 0 with the same directions:
// the board wires no handshake lines.
#pragma once

#include <array>
#include <cstdint>

namespace board {

class Ppi8255 {
public:
    enum Port : int { A = 0, B = 1, C = 2 };
    // The control word after a reset: every port an input.
    static constexpr std::uint8_t RESET_CONTROL = 0x9B;

    void reset();
    // A read at the chip's address 0-3 (A, B, C, control); the control word cannot be read back
    // and reads FFH.
    std::uint8_t read(int address) const;
    void write(int address, std::uint8_t value);

    // The switch on a pin: it sets the pin's level while the pin is an input; open, the pin is
    // pulled high.
    void setSwitch(int port, int bit, bool high);
    std::uint8_t switches(int port) const { return switches_[static_cast<std::size_t>(port)]; }
    // The pins' levels: an output drives its latch, an input shows its switch.
    std::uint8_t pins(int port) const;
    // Which pins of the port are outputs (bit n for pin n).
    std::uint8_t outputs(int port) const;
    std::uint8_t control() const { return control_; }

private:
    std::uint8_t control_ = RESET_CONTROL;
    std::array<std::uint8_t, 3> latch_{};
    std::array<std::uint8_t, 3> switches_{0xFF, 0xFF, 0xFF};
};

// A port's name and pin: "PA3" is port A, pin 3; false for another text.
bool parsePinName(const char* text, int& port, int& bit);

} // namespace board
