// A four-phase stepper motor on PC0-PC3 of the 8255: each step of the phase sequence, full or
// half, turns the shaft a step one way or the other; a pattern that is no step of it (no phase,
// or two opposite ones) holds no position and the shaft stays where it is.
#pragma once

#include <cstdint>

namespace board {

class StepperMotor {
public:
    // A full step turns the shaft this much.
    static constexpr double DEGREES_PER_STEP = 7.5;

    // The phases' levels now (bit n for phase n, 1 energised).
    void drive(std::uint8_t phases);
    // Half steps turned since the start, clockwise positive.
    long halfSteps() const { return halfSteps_; }
    double degrees() const { return static_cast<double>(halfSteps_) * DEGREES_PER_STEP / 2; }
    std::uint8_t phases() const { return phases_; }

private:
    std::uint8_t phases_ = 0;
    int position_ = -1; // in the sequence of eight half steps; -1 before the first
    long halfSteps_ = 0;
};

} // namespace board
