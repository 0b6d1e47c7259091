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

void AdcConverter::start(std::uint64_t cycle, std::uint8_t dac) {
    sample_ = channel_ == 7 ? dac : knobs_[static_cast<std::size_t>(channel_)];
    converting_ = true;
    unread_ = false;
    end_ = cycle + CONVERSION;
}

void AdcConverter::finish(std::uint64_t cycle) {
    if (converting_ && cycle >= end_) {
        converting_ = false;
        unread_ = true;
        result_ = sample_;
    }
}

std::uint8_t AdcConverter::read(std::uint64_t cycle) {
    finish(cycle);
    unread_ = false;
    return result_;
}

bool AdcConverter::interruptLine(std::uint64_t cycle) const {
    return unread_ || (converting_ && cycle >= end_);
}

} // namespace board
