// The board's converters: the D/A converter at CSDA (8 bits, 10 mV a step) and the A/D
// converter at CSAD with its multiplexer at CSMX. A write to CSMX chooses the channel, a write
// to CSAD starts a conversion of it, done 100 us later; its end pulls INT1 low until the result
// is read, or until the EOC of a new START falls. Channels 0-6 are knobs, channel 7 the D/A
// converter's output.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace board {

// Volts in 10 mV steps: 0 to 2.55 V.
constexpr double VOLTS_PER_STEP = 0.01;

class DacConverter {
public:
    void write(std::uint8_t value, std::uint64_t cycle);
    std::uint8_t value() const { return value_; }

    // What an oscilloscope shows of the output: the last ten divisions of a time base, a
    // column each for the lowest and the highest value in it.
    static constexpr int COLUMNS = 500;
    static constexpr int DIVISIONS = 10;
    struct Column {
        std::uint8_t low;
        std::uint8_t high;
        bool operator==(const Column&) const = default;
    };
    // The time bases the scope offers, in microseconds a division: 1 ms to 1 s.
    static constexpr std::array<int, 10> TIME_BASES_US = {1000,  2000,   5000,   10000,  20000,
                                                          50000, 100000, 200000, 500000, 1000000};
    // The scope's voltage scales in millivolts a division, eight divisions high with 0 V on the
    // bottom line.
    static constexpr std::array<int, 4> VOLT_SCALES_MV = {100, 200, 500, 1000};
    static constexpr int VOLT_DIVISIONS = 8;
    // The columns of a time base (an index into TIME_BASES_US) up to the cycle, the newest last.
    std::vector<Column> trace(int timeBase, std::uint64_t cycle) const;

    bool operator==(const DacConverter&) const = default;

private:
    // One trace per time base, kept up to date as the value changes: a ring of columns.
    struct Trace {
        std::uint64_t columnCycles = 0;
        std::uint64_t column = 0;    // the number of the newest column since cycle 0
        std::uint64_t columnEnd = 0; // the cycle the newest column ends at
        std::size_t slot = 0;        // the newest column's place in the ring
        std::array<Column, COLUMNS> ring{};
        bool operator==(const Trace&) const = default;
    };
    void advance(Trace& t, std::uint64_t cycle);

    std::uint8_t value_ = 0;
    std::array<Trace, TIME_BASES_US.size()> traces_ = makeTraces();
    static std::array<Trace, TIME_BASES_US.size()> makeTraces();
};

// A successive-approximation converter without sample-and-hold: it compares the live input,
// bit by bit from the MSB, over its conversion. Its clock runs at 640 kHz; EOC falls 2 us and up
// to 8 clocks after START, when the next eight-clock step of the clock begins, and the result
// is there 100 us after START, its eight bits decided at even steps between the two.
class AdcConverter {
public:
    // 100 us of machine cycles.
    static constexpr std::uint64_t CONVERSION = 92;
    static constexpr int KNOBS = 7;

    // A write to the multiplexer: what the comparator sees from this cycle on.
    void selectChannel(std::uint8_t value, std::uint64_t cycle);
    int channel() const { return channel_; }
    // A conversion of the channel chosen.
    void start(std::uint64_t cycle);
    // The last result; taking it lets INT1 go high again.
    std::uint8_t read(std::uint64_t cycle);
    // Whether INT1 is pulled low: a conversion has ended and its result has been neither read
    // nor followed by a START whose EOC has fallen.
    bool interruptLine(std::uint64_t cycle) const {
        return (converting_ && cycle >= end_) || (unread_ && cycle < releaseAt_);
    }
    // What has come by itself up to the cycle: the bits decided, the end, EOC fallen.
    void update(std::uint64_t cycle) {
        if (cycle >= nextChange()) {
            settle(cycle);
        }
    }
    // When interruptLine may next change by itself (none: all ones); past only until update().
    std::uint64_t nextChange() const {
        return std::min<std::uint64_t>(converting_ ? end_ : ~0ULL, releaseAt_);
    }

    // The inputs as they change: knobs on channels 0-6, the D/A converter on channel 7.
    void setKnob(int knob, std::uint8_t value, std::uint64_t cycle);
    void setDac(std::uint8_t value, std::uint64_t cycle);
    std::uint8_t knob(int knob) const { return knobs_[static_cast<std::size_t>(knob)]; }

private:
    std::uint8_t input() const;
    // Decides the bits due before the cycle against the input as it stands until then.
    void decideBefore(std::uint64_t cycle) {
        if (nextBitAt_ < cycle) {
            decideBits(cycle);
        }
    }
    void decideBits(std::uint64_t cycle);
    void settle(std::uint64_t cycle);

    int channel_ = 0;
    std::array<std::uint8_t, KNOBS> knobs_{};
    std::uint8_t dac_ = 0;
    bool converting_ = false;
    std::uint64_t eocFalls_ = 0;
    std::uint64_t end_ = 0;
    int bitsDecided_ = 0;
    std::uint64_t nextBitAt_ = ~0ULL; // when the next bit is decided; none: all ones
    std::uint8_t approximation_ = 0;  // the successive-approximation register
    bool unread_ = false;             // a result not read, INT1 low for it
    // When a START's EOC lets an unread result's INT1 go; all ones while there is none.
    std::uint64_t releaseAt_ = ~0ULL;
    std::uint8_t result_ = 0;
};

} // namespace board
