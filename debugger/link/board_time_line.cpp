#include "board_time_line.h"

#include <algorithm>

namespace tarnik {

namespace {

constexpr std::uint64_t SLICE = 4 * board::CYCLES_PER_SERIAL_BIT;

std::uint64_t cyclesOf(std::int64_t milliseconds) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(milliseconds, 0)) *
           board::CYCLES_PER_SECOND / 1000;
}

} // namespace

BoardTimeLine::BoardTimeLine(const board::Eprom& eprom) : board_(eprom) {
    board_.byteSent = [this](std::uint8_t byte, std::uint64_t cycle) {
        if (fromBoard_.size() < KEPT_BYTES) {
            fromBoard_.emplace_back(byte, cycle);
        }
    };
    passCycles(cyclesOf(20)); // the monitor starts
}

void BoardTimeLine::sent(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        board_.receiveByte(bytes[i]);
    }
    passCycles(static_cast<std::uint64_t>(std::max(count, 0)) * board::CYCLES_PER_SERIAL_BYTE);
}

int BoardTimeLine::receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) {
    const std::uint64_t total = board_.cycles() + cyclesOf(timeouts.total);
    std::uint64_t deadline = total;
    int got = 0;
    while (got < count) {
        while (got < count && !fromBoard_.empty() && fromBoard_.front().second <= board_.cycles()) {
            buffer[got++] = fromBoard_.front().first;
            // After a byte the interval counts too.
            deadline = std::min(total, fromBoard_.front().second + cyclesOf(timeouts.interval));
            fromBoard_.pop_front();
        }
        if (got == count || board_.cycles() >= deadline) {
            break;
        }
        // In slices of a few bits: a byte the board starts sending is seen soon after.
        std::uint64_t until = std::min(deadline, board_.cycles() + SLICE);
        if (!fromBoard_.empty()) {
            until = std::min(until, fromBoard_.front().second);
        }
        board_.runUntil(until);
    }
    return got;
}

void BoardTimeLine::typeKey(board::Key key) {
    constexpr std::uint64_t HELD = board::CYCLES_PER_SECOND / 10;
    board_.tapKey(key, HELD);
    passCycles(2 * HELD); // down, then up for as long
}

void BoardTimeLine::pass(std::chrono::milliseconds time) {
    passCycles(cyclesOf(time.count()));
}

void BoardTimeLine::passCycles(std::uint64_t cycles) {
    board_.runUntil(board_.cycles() + cycles);
}

bool BoardTimeLine::restoreHistory(HistoryMark mark) {
    if (!history_.restore(mark)) {
        return false;
    }
    fromBoard_.clear(); // the line was quiet at every mark the debugger takes
    return true;
}

} // namespace tarnik
