// The board's eight-digit 7-segment display, multiplexed: CSDS is the digit latch (bit n lights
// digit n, digit 0 the rightmost), CSDB the segment latch (bit 0 segment a, ... bit 6 g, bit 7
// the point; 1 lights). The eye sees a segment as lit for the share of the last 20 ms in which it
// was, so that a program that multiplexes too slowly flickers, as on the board.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace board {

class SevenSegmentDisplay {
public:
    static constexpr int DIGITS = 8;
    // What the eye averages over: 20 ms of machine cycles.
    static constexpr std::uint64_t PERSISTENCE = 18432;
    // A segment lit for less of it than this is not seen.
    static constexpr double NOTICEABLE = 0.03;

    // Both latches 00H: everything dark.
    void reset(std::uint64_t cycle);
    void writeDigits(std::uint8_t value, std::uint64_t cycle);
    void writeSegments(std::uint8_t value, std::uint64_t cycle);
    std::uint8_t digitLatch() const { return digits_; }
    std::uint8_t segmentLatch() const { return segments_; }

    // For each digit (0 the rightmost) and segment (0 a ... 7 the point), the share of the last
    // 20 ms in which it was lit.
    using Brightness = std::array<std::array<double, 8>, DIGITS>;
    Brightness brightness(std::uint64_t cycle) const;
    // The segments seen on each digit.
    std::array<std::uint8_t, DIGITS> seen(std::uint64_t cycle) const;
    // The digits as characters, digit 7 first: 0-9, A-F (b and d as the display writes them),
    // a minus, ? for another pattern, blank when dark; a point after a digit whose point is lit.
    std::string text(std::uint64_t cycle) const;

    bool operator==(const SevenSegmentDisplay&) const = default;

private:
    void changed(std::uint64_t cycle);

    struct State {
        std::uint64_t from;
        std::uint8_t digits;
        std::uint8_t segments;
        bool operator==(const State&) const = default;
    };
    // The latches' states since before the last 20 ms, oldest first, in a ring: a program that
    // changes them more often than it holds loses the oldest (a change every 2.25 cycles).
    static constexpr std::size_t MOST_STATES = 8192;
    const State& state(std::size_t i) const { return ring_[(first_ + i) % MOST_STATES]; }
    void dropOldest() {
        first_ = (first_ + 1) % MOST_STATES;
        --count_;
    }

    std::uint8_t digits_ = 0;
    std::uint8_t segments_ = 0;
    std::vector<State> ring_ = std::vector<State>(MOST_STATES, State{0, 0, 0});
    std::size_t first_ = 0;
    std::size_t count_ = 1;

public:
    // What a copy holds, its ring included.
    static constexpr std::size_t BYTES = sizeof(std::uint64_t) * 4 + MOST_STATES * sizeof(State);
};

} // namespace board
