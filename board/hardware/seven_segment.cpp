#include "seven_segment.h"

#include <algorithm>

namespace board {

namespace {

// The patterns of the characters the display can show, segments a to g in bits 0 to 6.
struct Pattern {
    std::uint8_t segments;
    char shown;
};
constexpr Pattern PATTERNS[] = {
    {0x3F, '0'}, {0x06, '1'}, {0x5B, '2'}, {0x4F, '3'}, {0x66, '4'}, {0x6D, '5'},
    {0x7D, '6'}, {0x07, '7'}, {0x7F, '8'}, {0x6F, '9'}, {0x77, 'A'}, {0x7C, 'B'},
    {0x39, 'C'}, {0x5E, 'D'}, {0x79, 'E'}, {0x71, 'F'}, {0x40, '-'}, {0x00, ' '},
};

} // namespace

void SevenSegmentDisplay::reset(std::uint64_t cycle) {
    digits_ = 0;
    segments_ = 0;
    changed(cycle);
}

void SevenSegmentDisplay::writeDigits(std::uint8_t value, std::uint64_t cycle) {
    digits_ = value;
    changed(cycle);
}

void SevenSegmentDisplay::writeSegments(std::uint8_t value, std::uint64_t cycle) {
    segments_ = value;
    changed(cycle);
}

void SevenSegmentDisplay::changed(std::uint64_t cycle) {
    const State& last = state(count_ - 1);
    if (last.digits == digits_ && last.segments == segments_) {
        return;
    }
    if (count_ == MOST_STATES) {
        dropOldest();
    }
    ring_[(first_ + count_) % MOST_STATES] = {cycle, digits_, segments_};
    ++count_;
    // States older than the window are needed only for the one that reaches into it.
    while (count_ > 1 && state(1).from + PERSISTENCE <= cycle) {
        dropOldest();
    }
}

SevenSegmentDisplay::Brightness SevenSegmentDisplay::brightness(std::uint64_t cycle) const {
    Brightness lit{};
    std::uint64_t start = cycle > PERSISTENCE ? cycle - PERSISTENCE : 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const State& now = state(i);
        std::uint64_t from = std::max(now.from, start);
        std::uint64_t to = i + 1 < count_ ? state(i + 1).from : cycle;
        if (to <= from || now.segments == 0 || now.digits == 0) {
            continue;
        }
        double share = static_cast<double>(to - from) / static_cast<double>(PERSISTENCE);
        for (int d = 0; d < DIGITS; ++d) {
            if (((now.digits >> d) & 1) == 0) {
                continue;
            }
            for (int s = 0; s < 8; ++s) {
                if (((now.segments >> s) & 1) != 0) {
                    lit[static_cast<std::size_t>(d)][static_cast<std::size_t>(s)] += share;
                }
            }
        }
    }
    return lit;
}

std::array<std::uint8_t, SevenSegmentDisplay::DIGITS>
SevenSegmentDisplay::seen(std::uint64_t cycle) const {
    Brightness lit = brightness(cycle);
    std::array<std::uint8_t, DIGITS> segments{};
    for (std::size_t d = 0; d < DIGITS; ++d) {
        for (std::size_t s = 0; s < 8; ++s) {
            if (lit[d][s] >= NOTICEABLE) {
                segments[d] = static_cast<std::uint8_t>(segments[d] | (1U << s));
            }
        }
    }
    return segments;
}

std::string SevenSegmentDisplay::text(std::uint64_t cycle) const {
    std::array<std::uint8_t, DIGITS> segments = seen(cycle);
    std::string out;
    for (int d = DIGITS - 1; d >= 0; --d) {
        std::uint8_t s = segments[static_cast<std::size_t>(d)];
        char shown = '?';
        for (const Pattern& p : PATTERNS) {
            if (p.segments == (s & 0x7F)) {
                shown = p.shown;
            }
        }
        out += shown;
        if ((s & 0x80) != 0) {
            out += '.';
        }
    }
    return out;
}

} // namespace board
