/*
 * Owns a board, its history, its pseudo-terminal line and the server that runs the board on a
 * thread of its own. Other threads never touch the board directly: commands are closures handed to
 * the server's queue, and queries go through read, which waits up to a second for a promise that
 * the board's thread fills. The view is a copy kept under viewMutex_, taken again after every
 * posted action and whenever the server reports a change. Call start once after construction; the
 * destructor stops the server and joins the thread.
 */
#include "board_thread.h"

#include <chrono>
#include <future>
#include <memory>

namespace board {

BoardThread::BoardThread(const Eprom& eprom, ServerOptions options)
    : board_(eprom), server_(board_, line_.master(), options) {
    // The view is taken once here, so view() shows the board before the thread starts; from then
    // on it is taken only on the board's thread.
    view_ = viewOf(board_);
    server_.changed = [this](const TarnikBoard& b) { takeView(b); };
}

void BoardThread::start(std::function<void(BoardServer&, TarnikBoard&)> setup) {
    // The closure holds this, so the object must outlive the thread, which the destructor's join
    // ensures; serving_ turns false once run() has returned, for whatever reason it returned.
    thread_ = std::thread([this, setup = std::move(setup)] {
        if (setup) {
            setup(server_, board_);
        }
        server_.run();
        serving_ = false;
    });
}

BoardThread::~BoardThread() {
    // Stop comes first: without it run() never returns and join would wait forever.
    stop();
    join();
}

void BoardThread::stop() {
    server_.stop();
}

void BoardThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BoardThread::takeView(const TarnikBoard& board) {
    // viewOf runs outside the lock, which then covers only the compare and store; the version goes
    // up only for a view that differs, so pollers see no bump for an unchanged board.
    BoardView view = viewOf(board, timeBase_);
    std::lock_guard<std::mutex> lock(viewMutex_);
    if (!(view == view_)) {
        view_ = std::move(view);
        ++viewVersion_;
    }
}

void BoardThread::post(std::function<void(TarnikBoard&)> action) {
    // The action and takeView run on the board's thread, one after the other, so the view shows
    // the action's effect even when the server's change check would not fire.
    server_.post([this, action = std::move(action)](TarnikBoard& b) {
        action(b);
        takeView(b);
    });
}

void BoardThread::pressKey(Key key) {
    post([key](TarnikBoard& b) { b.pressKey(key); });
}

void BoardThread::releaseKey(Key key) {
    post([key](TarnikBoard& b) { b.releaseKey(key); });
}

void BoardThread::tapKey(Key key) {
    post([key](TarnikBoard& b) { b.tapKey(key, CYCLES_PER_SECOND / 10); });
}

void BoardThread::typeKey(Key key) {
    // Waits until the view shows the key down and then up, polling every 5 ms for at most 2 s
    // each; a board that does not respond simply delays the caller about 4 s.
    auto seen = [this, key](bool down) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (view().keyDown[static_cast<std::size_t>(key.index)] != down &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    tapKey(key);
    seen(true);
    seen(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void BoardThread::pass(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

void BoardThread::pressResetKey() {
    post([](TarnikBoard& b) { b.pressResetKey(); });
}

void BoardThread::setKnob(int knob, std::uint8_t value) {
    post([knob, value](TarnikBoard& b) { b.setKnob(knob, value); });
}

void BoardThread::setPinSwitch(int port, int bit, bool high) {
    post([port, bit, high](TarnikBoard& b) { b.setPinSwitch(port, bit, high); });
}

void BoardThread::setScopeTimeBase(int timeBase) {
    // timeBase_ is stored before posting, so the empty action's takeView already uses the new time
    // base.
    timeBase_ = timeBase;
    post([](TarnikBoard&) {}); // the view is taken again at once
}

template <class Reading> Reading BoardThread::read(std::function<Reading(TarnikBoard&)> reader) {
    // The promise is shared with the closure, which may still run after a timed-out read has
    // returned; on timeout the caller gets a value-initialized Reading, such as false or 0.
    auto reading = std::make_shared<std::promise<Reading>>();
    std::future<Reading> answer = reading->get_future();
    server_.post(
        [reading, reader = std::move(reader)](TarnikBoard& b) { reading->set_value(reader(b)); });
    if (answer.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        return {};
    }
    return answer.get();
}

BoardAccess::StopwatchReading BoardThread::stopwatch() {
    return read<StopwatchReading>([](const TarnikBoard& b) {
        // All four values come from one action, so they belong to the same instant of board time.
        return StopwatchReading{b.stopwatch().total(), b.stopwatch().sinceStop(),
                                b.stopwatch().instructions(), b.cycles()};
    });
}

CpuSnapshot BoardThread::cpu() {
    return read<CpuSnapshot>([](const TarnikBoard& b) { return cpuSnapshotOf(b); });
}

void BoardThread::resetStopwatch() {
    post([](TarnikBoard& b) { b.resetStopwatch(); });
}

BoardAccess::HistoryMark BoardThread::markHistory() {
    return read<HistoryMark>([this](TarnikBoard&) { return history_.mark(); });
}

bool BoardThread::restoreHistory(HistoryMark mark) {
    // Runs through server_.post directly, so the view is taken here by hand; only a successful
    // restore resets the server's pacing and drops its queued bytes.
    return read<bool>([this, mark](TarnikBoard& b) {
        if (!history_.restore(mark)) {
            return false;
        }
        server_.timeMovedBack();
        takeView(b);
        return true;
    });
}

bool BoardThread::historyHas(HistoryMark mark) {
    return read<bool>([this, mark](TarnikBoard&) { return history_.has(mark); });
}

bool BoardThread::historyFutureDropped() {
    return read<bool>([this](TarnikBoard&) { return history_.takeFutureDropped(); });
}

void BoardThread::clearHistory() {
    post([this](TarnikBoard&) { history_.clear(); });
}

void BoardThread::setHistoryBudget(std::size_t bytes) {
    post([this, bytes](TarnikBoard&) { history_.setBudget(bytes); });
}

std::size_t BoardThread::historyBytes() {
    return read<std::size_t>([this](TarnikBoard&) { return history_.bytes(); });
}

std::size_t BoardThread::historyBudget() {
    return read<std::size_t>([this](TarnikBoard&) { return history_.budget(); });
}

BoardView BoardThread::view() const {
    std::lock_guard<std::mutex> lock(viewMutex_);
    return view_;
}

std::int64_t BoardThread::microseconds() const {
    // Multiplies before dividing to keep whole microseconds: at 921,600 cycles a second, 460,800
    // cycles give 500,000.
    return static_cast<std::int64_t>(server_.cycles() * 1000000 / CYCLES_PER_SECOND);
}

std::uint64_t BoardThread::viewVersion() const {
    std::lock_guard<std::mutex> lock(viewMutex_);
    return viewVersion_;
}

} // namespace board
