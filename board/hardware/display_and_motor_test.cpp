#include "seven_segment.h"
#include "stepper_motor.h"

#include <gtest/gtest.h>

namespace board {
namespace {

constexpr std::uint64_t MS = 922; // machine cycles of a millisecond, near enough

TEST(SevenSegmentDisplay, WhatTheEyeSeesOfAMultiplexedDisplay) {
    SevenSegmentDisplay d;
    d.reset(0);
    EXPECT_EQ(d.text(100 * MS), "        "); // both latches 00H: dark
    // One digit held lit: seen at once.
    d.writeSegments(0x06, 100 * MS); // "1"
    d.writeDigits(0x01, 100 * MS);
    EXPECT_EQ(d.text(101 * MS), "       1");
    EXPECT_NEAR(d.brightness(110 * MS)[0][1], 0.5, 0.01); // lit for 10 of the last 20 ms

    // Eight digits, half a millisecond each, round and round: each is lit an eighth of the time.
    const std::uint8_t digits[8] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07}; // 0-7
    std::uint64_t t = 200 * MS;
    for (int round = 0; round < 10; ++round) {
        for (int n = 0; n < 8; ++n, t += MS / 2) {
            d.writeDigits(0x00, t); // blank while the segments change: no ghosts
            d.writeSegments(digits[n], t);
            d.writeDigits(static_cast<std::uint8_t>(1U << n), t);
        }
    }
    EXPECT_EQ(d.text(t), "76543210");
    EXPECT_NEAR(d.brightness(t)[3][0], 0.125, 0.02);

    // Too slow: 50 ms a digit. Most digits are dark at any moment: it flickers.
    for (int n = 0; n < 8; ++n, t += 50 * MS) {
        d.writeSegments(digits[n], t);
        d.writeDigits(static_cast<std::uint8_t>(1U << n), t);
    }
    EXPECT_EQ(d.text(t - MS), "7       ");

    // The point, a minus, letters and a pattern that is none of them.
    struct Case {
        std::uint8_t segments;
        const char* shown;
    };
    const Case cases[] = {{0x86, "       1."}, {0x40, "       -"}, {0x77, "       A"},
                          {0x7C, "       B"},  {0x5E, "       D"}, {0x49, "       ?"}};
    for (const Case& c : cases) {
        t += 30 * MS;
        d.writeDigits(0x01, t);
        d.writeSegments(c.segments, t);
        EXPECT_EQ(d.text(t + 25 * MS), c.shown) << int(c.segments);
    }
}

TEST(StepperMotor, TurnsAStepForEachStepOfTheSequenceEitherWay) {
    struct Case {
        std::vector<std::uint8_t> phases;
        long halfSteps;
    };
    const Case cases[] = {
        {{0x1, 0x2, 0x4, 0x8, 0x1}, 8},  // full steps, one way: a step each
        {{0x1, 0x8, 0x4, 0x2, 0x1}, -8}, // and the other
        {{0x1, 0x3, 0x2, 0x6, 0x4}, 4},  // half steps
        {{0x3, 0x6, 0xC, 0x9, 0x3}, 8},  // two phases at once: full steps between them
        {{0x1, 0x0, 0x2, 0x5, 0x4}, 4},  // no phase, or opposite ones: the shaft holds
        {{0x1, 0x4}, 0},                 // half way round: it cannot tell which way
        {{0xF, 0x1, 0x2}, 2},            // all on is no step
    };
    for (const Case& c : cases) {
        StepperMotor m;
        for (std::uint8_t p : c.phases) {
            m.drive(p);
        }
        EXPECT_EQ(m.halfSteps(), c.halfSteps) << c.phases.size();
    }
    StepperMotor m;
    m.drive(0x1);
    m.drive(0x2);
    EXPECT_DOUBLE_EQ(m.degrees(), StepperMotor::DEGREES_PER_STEP);
}

} // namespace
} // namespace board
