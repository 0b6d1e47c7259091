// A simulated board served on a pseudo-terminal of its own by a thread of its own, beside a
// window or a debugger in the same process (tarnik --sim, tarnik-board --gui). It ends with
// the process, whatever ends it.
#pragma once

#include "board/hardware/board_access.h"
#include "board/hardware/board_history.h"
#include "board/host/board_server.h"
#include "board/host/pseudo_terminal.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace board {

class BoardThread : public BoardAccess {
public:
    BoardThread(const Eprom& eprom, ServerOptions options);
    ~BoardThread() override;
    BoardThread(const BoardThread&) = delete;
    BoardThread& operator=(const BoardThread&) = delete;

    // The board's thread starts serving. setup runs on it first: for watching more input, say.
    void start(std::function<void(BoardServer&, TarnikBoard&)> setup = {});

    const std::string& linePath() const { return line_.slavePath(); }
    PseudoTerminal& line() { return line_; }

    // The action runs on the board's thread; the view is taken again after it.
    void post(std::function<void(TarnikBoard&)> action);
    void pressKey(Key key) override;
    void releaseKey(Key key) override;
    void tapKey(Key key); // held down for 100 ms; returns at once
    void typeKey(Key key) override;
    void pressResetKey() override;
    void setKnob(int knob, std::uint8_t value) override;
    void setPinSwitch(int port, int bit, bool high) override;
    void setScopeTimeBase(int timeBase) override;
    StopwatchReading stopwatch() override;
    void resetStopwatch() override;
    BoardView view() const override;
    CpuSnapshot cpu() override;
    // The board runs in real time: the time passes.
    void pass(std::chrono::milliseconds time) override;
    HistoryMark markHistory() override;
    bool restoreHistory(HistoryMark mark) override;
    bool historyHas(HistoryMark mark) override;
    bool historyFutureDropped() override;
    void clearHistory() override;
    void setHistoryBudget(std::size_t bytes) override;
    std::size_t historyBytes() override;
    std::size_t historyBudget() override;
    // From any thread: the board's own time so far, which stands still while its thread waits.
    std::int64_t microseconds() const;
    // Bumped at every change of the view.
    std::uint64_t viewVersion() const;
    // Whether the board still serves (it stops when stop() is called or its setup says so).
    bool serving() const { return serving_; }
    void stop(); // safe in a signal handler
    void join();

private:
    void takeView(const TarnikBoard& board);
    // On the board's thread, between two instructions; a board that no longer serves answers
    // nothing read.
    template <class Reading> Reading read(std::function<Reading(TarnikBoard&)> reader);

    TarnikBoard board_;
    BoardHistory history_{board_}; // touched on the board's thread only
    PseudoTerminal line_;
    BoardServer server_;
    mutable std::mutex viewMutex_;
    BoardView view_;
    std::uint64_t viewVersion_ = 0;
    std::atomic<bool> serving_{true};
    std::atomic<int> timeBase_{0};
    std::thread thread_;
};

} // namespace board
