// The simulated board in this thread, joined to the debugger by a line whose clock is the
// board's. A write runs the board while its bytes are on the line, a read runs it until the
// reply is there or the read's time-outs have passed in board time, and the protocol's pauses
// are board time too: a session is deterministic, and a Step costs what emulating its 29.5 ms
// of line time costs. Between commands the board stands still unless it is advanced.
#pragma once

#include "board/hardware/board_access.h"
#include "board/hardware/board_history.h"
#include "board/hardware/tarnik_board.h"
#include "debugger/link/rs232.h"

#include <chrono>
#include <cstdint>
#include <deque>

namespace tarnik {

class BoardTimeLine : public InProcessLine, public board::BoardAccess {
public:
    explicit BoardTimeLine(const board::Eprom& eprom);
    BoardTimeLine(const BoardTimeLine&) = delete;
    BoardTimeLine& operator=(const BoardTimeLine&) = delete;

    void sent(const std::uint8_t* bytes, int count) override;
    int receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) override;

    void pressKey(board::Key key) override { board_.pressKey(key); }
    void releaseKey(board::Key key) override { board_.releaseKey(key); }
    void typeKey(board::Key key) override;
    void pressResetKey() override { board_.pressResetKey(); }
    void setKnob(int knob, std::uint8_t value) override { board_.setKnob(knob, value); }
    void setPinSwitch(int port, int bit, bool high) override {
        board_.setPinSwitch(port, bit, high);
    }
    void setScopeTimeBase(int timeBase) override { timeBase_ = timeBase; }
    StopwatchReading stopwatch() override {
        return {board_.stopwatch().total(), board_.stopwatch().sinceStop(),
                board_.stopwatch().instructions(), board_.cycles()};
    }
    void resetStopwatch() override { board_.resetStopwatch(); }
    board::BoardView view() const override { return board::viewOf(board_, timeBase_); }
    board::CpuSnapshot cpu() override { return board::cpuSnapshotOf(board_); }
    // Runs the board for the time: a pause of the protocol, a program that runs.
    void pass(std::chrono::milliseconds time) override;
    HistoryMark markHistory() override { return history_.mark(); }
    bool restoreHistory(HistoryMark mark) override;
    bool historyHas(HistoryMark mark) override { return history_.has(mark); }
    bool historyFutureDropped() override { return history_.takeFutureDropped(); }
    void clearHistory() override { history_.clear(); }
    void setHistoryBudget(std::size_t bytes) override { history_.setBudget(bytes); }
    std::size_t historyBytes() override { return history_.bytes(); }
    std::size_t historyBudget() override { return history_.budget(); }
    // The same for a time that need not be whole milliseconds.
    void passCycles(std::uint64_t cycles);

    board::TarnikBoard& board() { return board_; }
    const board::TarnikBoard& board() const { return board_; }

    // Bytes the board sent that no read has taken are kept up to this many, as a serial
    // driver's buffer keeps them; later ones are lost.
    static constexpr std::size_t KEPT_BYTES = 4096;

private:
    board::TarnikBoard board_;
    board::BoardHistory history_{board_};
    int timeBase_ = 0;
    // The bytes the board sent, with the machine cycle at which each has arrived.
    std::deque<std::pair<std::uint8_t, std::uint64_t>> fromBoard_;
};

} // namespace tarnik
