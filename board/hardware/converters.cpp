#include "converters.h"

#include "board/hardware/board_clock.h"

#include <algorithm>

namespace board {

std::array<DacConverter::Trace, DacConverter::TIME_BASES_US.size()> DacConverter::makeTraces() {
    std::array<Trace, TIME_BASES_US.size()> traces{};
    for (std::size_t i = 0; i < traces.size(); ++i) {
        traces[i].columnCycles = static_cast<std::uint64_t>(TIME_BASES_US[i]) * DIVISIONS *
                                 CYCLES_PER_SECOND / 1000000 / COLUMNS;
        if (traces[i].columnCycles == 0) {
            traces[i].columnCycles = 1;
        }
        traces[i].columnEnd = traces[i].columnCycles;
    }
    return traces;
}

// Columns that passed since the last change hold the value as it stood.
void DacConverter::advance(Trace& t, std::uint64_t cycle) {
    if (cycle < t.columnEnd) {
        return; // still in the newest column
    }
    std::uint64_t now = cycle / t.columnCycles;
    t.columnEnd = (now + 1) * t.columnCycles;
    for (std::uint64_t n = 0; t.column < now && n < COLUMNS; ++n) {
        ++t.column;
        t.ring[t.column % COLUMNS] = {value_, value_};
    }
    t.column = now;
    t.slot = static_cast<std::size_t>(now % COLUMNS);
}

void DacConverter::write(std::uint8_t value, std::uint64_t cycle) {
    if (value == value_) {
        return; // the columns since the last change hold it already
    }
    for (Trace& t : traces_) {
        advance(t, cycle);
        Column& c = t.ring[t.slot];
        if (value < c.low) {
            c.low = value;
        }
        if (value > c.high) {
            c.high = value;
        }
    }
    value_ = value;
}

std::vector<DacConverter::Column> DacConverter::trace(int timeBase, std::uint64_t cycle) const {
    const Trace& t = traces_[static_cast<std::size_t>(
        std::clamp(timeBase, 0, static_cast<int>(TIME_BASES_US.size()) - 1))];
    std::uint64_t now = cycle / t.columnCycles;
    std::vector<Column> columns(COLUMNS, Column{0, 0});
    for (std::uint64_t i = 0; i < COLUMNS; ++i) {
        std::uint64_t back = COLUMNS - 1 - i;
        if (back > now) {
            continue; // before the board started
        }
        std::uint64_t column = now - back;
        // Columns since the last change hold the value as it stands.
        columns[i] = column > t.column ? Column{value_, value_} : t.ring[column % COLUMNS];
    }
    return columns;
}

namespace {
// EOC falls 2 us after START and the next step of eight periods of the converter's 640 kHz
// clock: a step every 11.52 machine cycles, so the cycles from START to EOC repeat every 288
// cycles (25 steps). The table holds them for START at each cycle of the round.
constexpr std::uint64_t EOC_ROUND = 288;
constexpr std::array<std::uint8_t, EOC_ROUND> EOC_AFTER = [] {
    constexpr std::uint64_t STEP = 1152; // in hundredths of a cycle
    constexpr std::uint64_t EOC_DELAY = 2;
    std::array<std::uint8_t, EOC_ROUND> after{};
    for (std::uint64_t c = 0; c < EOC_ROUND; ++c) {
        std::uint64_t sinceStep = c * 100 % STEP;
        std::uint64_t toStep = sinceStep == 0 ? 0 : STEP - sinceStep;
        after[c] = static_cast<std::uint8_t>(EOC_DELAY + (toStep + 99) / 100);
    }
    return after;
}();
} // namespace

std::uint8_t AdcConverter::input() const {
    return channel_ == 7 ? dac_ : knobs_[static_cast<std::size_t>(channel_)];
}

// Bit n (0 the MSB) is decided at the (n + 1)th of eight even steps from EOC to the end.
void AdcConverter::decideBits(std::uint64_t cycle) {
    while (nextBitAt_ < cycle) {
        auto trial = static_cast<std::uint8_t>(approximation_ | 0x80 >> bitsDecided_);
        if (input() >= trial) {
            approximation_ = trial;
        }
        ++bitsDecided_;
        nextBitAt_ = bitsDecided_ == 8 ? ~0ULL
                                       : eocFalls_ + static_cast<std::uint64_t>(bitsDecided_ + 1) *
                                                         (end_ - eocFalls_) / 8;
    }
}

void AdcConverter::settle(std::uint64_t cycle) {
    if (cycle >= releaseAt_) {
        unread_ = false;
        releaseAt_ = ~0ULL;
    }
    if (converting_ && cycle >= end_) {
        decideBefore(end_ + 1);
        converting_ = false;
        result_ = approximation_;
        unread_ = true;
        releaseAt_ = ~0ULL;
    }
}

void AdcConverter::selectChannel(std::uint8_t value, std::uint64_t cycle) {
    decideBefore(cycle);
    channel_ = value & 7;
}

void AdcConverter::setKnob(int knob, std::uint8_t value, std::uint64_t cycle) {
    if (knob == channel_) {
        decideBefore(cycle);
    }
    knobs_[static_cast<std::size_t>(knob)] = value;
}

void AdcConverter::setDac(std::uint8_t value, std::uint64_t cycle) {
    if (channel_ == 7) {
        decideBefore(cycle);
    }
    dac_ = value;
}

void AdcConverter::start(std::uint64_t cycle) {
    update(cycle);
    converting_ = true;
    eocFalls_ = cycle + EOC_AFTER[cycle % EOC_ROUND];
    end_ = cycle + CONVERSION;
    bitsDecided_ = 0;
    nextBitAt_ = eocFalls_ + (end_ - eocFalls_) / 8;
    approximation_ = 0;
    if (unread_) {
        releaseAt_ = eocFalls_;
    }
}

std::uint8_t AdcConverter::read(std::uint64_t cycle) {
    update(cycle);
    unread_ = false;
    releaseAt_ = ~0ULL;
    return result_;
}

} // namespace board
