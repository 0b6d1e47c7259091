#include "stepper_motor.h"

namespace board {

namespace {

// The eight half steps of the sequence, phase 0 first: 0001, 0011, 0010, 0110, ...
constexpr std::uint8_t SEQUENCE[8] = {0x1, 0x3, 0x2, 0x6, 0x4, 0xC, 0x8, 0x9};

int positionOf(std::uint8_t phases) {
    for (int i = 0; i < 8; ++i) {
        if (SEQUENCE[i] == (phases & 0x0F)) {
            return i;
        }
    }
    return -1;
}

} // namespace

void StepperMotor::drive(std::uint8_t phases) {
    phases_ = static_cast<std::uint8_t>(phases & 0x0F);
    int position = positionOf(phases);
    if (position < 0) {
        return;
    }
    if (position_ >= 0) {
        // The rotor follows the field the shorter way; half way round it cannot tell.
        int delta = ((position - position_) % 8 + 8) % 8;
        if (delta <= 3) {
            halfSteps_ += delta;
        } else if (delta >= 5) {
            halfSteps_ -= 8 - delta;
        }
    }
    position_ = position;
}

} // namespace board
