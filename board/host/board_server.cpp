#include "board_server.h"

#include "common/texts.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace board {

namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// While bytes go either way, the board is run in short slices so that a reply leaves no
// later than the wire would deliver it; an idle board sleeps five milliseconds at a time
// (a panel that shows its LCD and LEDs still hears of a change within 5 ms).
// The spell counts from the last moment the UART was busy, not from when bytes reached
// it: a 257-byte frame takes 45 ms to come in, and its acknowledgement follows at once.
constexpr int ACTIVE_SLICE_US = 50;
constexpr int IDLE_SLICE_US = 5000;
constexpr std::uint64_t ACTIVE_SPELL = CYCLES_PER_SECOND / 100; // 10 ms after the last byte
// Behind by more than this (the machine was busy elsewhere), the pacing starts afresh.
constexpr std::uint64_t LARGEST_LAG = CYCLES_PER_SECOND / 5;
constexpr std::uint64_t MAX_SPEED_SLICE = CYCLES_PER_SECOND / 50;
// At full speed, the time after the line's last byte that the board still keeps to real time:
// longer than the debugger takes to answer, as the monitor waits for the rest of a command.
constexpr std::uint64_t LINE_IN_USE = CYCLES_PER_SECOND / 2;

} // namespace

BoardServer::BoardServer(TarnikBoard& board, int line, ServerOptions options)
    : board_(board), line_(line), options_(options), faults_(options.faults, options.seed) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), tarnik::say("cannot make a pipe"));
    }
    board_.byteSent = [this](std::uint8_t byte, std::uint64_t cycle) {
        outgoing_.emplace_back(byte, cycle);
        lastSerialCycle_ = cycle;
    };
}

BoardServer::~BoardServer() {
    board_.byteSent = nullptr;
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void BoardServer::stop() {
    stopping_ = true;
    char c = 0;
    ssize_t n = ::write(wake_[1], &c, 1);
    (void)n;
}

void BoardServer::post(std::function<void(TarnikBoard&)> action) {
    {
        std::lock_guard<std::mutex> lock(actionsMutex_);
        actions_.push_back(std::move(action));
    }
    char c = 0;
    ssize_t n = ::write(wake_[1], &c, 1);
    (void)n;
}

void BoardServer::watch(int fd, std::function<void()> readable) {
    watched_.emplace_back(fd, std::move(readable));
}

void BoardServer::runActions() {
    std::vector<std::function<void(TarnikBoard&)>> actions;
    {
        std::lock_guard<std::mutex> lock(actionsMutex_);
        actions.swap(actions_);
    }
    for (auto& action : actions) {
        action(board_);
    }
}

bool BoardServer::serialActive(std::uint64_t spell) const {
    // A byte reported sent still has its stop bit ahead, so its cycle may lie in the future.
    return lastSerialCycle_ != NO_SERIAL &&
           (lastSerialCycle_ >= board_.cycles() || board_.cycles() - lastSerialCycle_ < spell);
}

void BoardServer::advance() {
    // At full speed the monitor's time-outs would pass before the debugger's next bytes could
    // arrive: while the line is in use, the board keeps to real time.
    bool paced = options_.realTime || serialActive(LINE_IN_USE);
    if (paced && !paced_) {
        originNs_ = nowNs();
        originCycle_ = board_.cycles();
    }
    paced_ = paced;
    std::uint64_t target = 0;
    if (paced) {
        auto due = static_cast<std::uint64_t>(static_cast<double>(nowNs() - originNs_) *
                                              CYCLES_PER_SECOND / 1e9);
        target = originCycle_ + due;
        if (target > board_.cycles() + LARGEST_LAG) {
            originNs_ = nowNs();
            originCycle_ = board_.cycles();
            target = originCycle_;
        }
    } else {
        target = board_.cycles() + MAX_SPEED_SLICE;
    }
    board_.runUntil(target);
}

void BoardServer::timeMovedBack() {
    originNs_ = nowNs();
    originCycle_ = board_.cycles();
    outgoing_.clear();
    lastSerialCycle_ = board_.cycles();
    nextIoLook_ = 0;
    lastChanges_ = ~0ULL;
    cycles_.store(board_.cycles(), std::memory_order_relaxed);
}

void BoardServer::sendBytes() {
    std::uint8_t out[512];
    std::size_t n = 0;
    for (auto [byte, cycle] : outgoing_) {
        std::optional<std::uint8_t> passed = faults_.pass(byte, cycle);
        if (passed && n < sizeof out) {
            out[n++] = *passed;
        }
    }
    outgoing_.clear();
    if (n > 0) {
        // Nobody reads the line, or too slowly: the bytes are lost, as on a real line.
        ssize_t written = ::write(line_, out, n);
        (void)written;
    }
}

void BoardServer::receiveBytes() {
    std::uint8_t in[512];
    ssize_t n = 0;
    while ((n = ::read(line_, in, sizeof in)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            board_.receiveByte(in[i]);
        }
        lastSerialCycle_ = board_.cycles();
    }
}

int BoardServer::waitMicroseconds() const {
    if (!paced_) {
        return 0;
    }
    return serialActive(ACTIVE_SPELL) ? ACTIVE_SLICE_US : IDLE_SLICE_US;
}

void BoardServer::run() {
    originNs_ = nowNs();
    originCycle_ = board_.cycles();
    std::vector<pollfd> fds;
    while (!stopping_) {
        runActions();
        advance();
        cycles_.store(board_.cycles(), std::memory_order_relaxed);
        if (board_.cpu().serialBusy()) {
            lastSerialCycle_ = board_.cycles();
        }
        sendBytes();
        auto keys = static_cast<std::uint16_t>(board_.keys().row(0) | board_.keys().row(1) << 8);
        bool ioLook = board_.ioChanges() != 0 && board_.cycles() >= nextIoLook_;
        if (changed && (board_.lcd().changes() != lastChanges_ || board_.port1() != lastPort1_ ||
                        keys != lastKeys_ || ioLook)) {
            if (ioLook) {
                nextIoLook_ = board_.cycles() + SevenSegmentDisplay::PERSISTENCE;
            }
            lastChanges_ = board_.lcd().changes();
            lastPort1_ = board_.port1();
            lastKeys_ = keys;
            changed(board_);
        }
        fds.clear();
        fds.push_back({line_, POLLIN, 0});
        fds.push_back({wake_[0], POLLIN, 0});
        for (const auto& w : watched_) {
            fds.push_back({w.first, POLLIN, 0});
        }
        timespec wait{0, static_cast<long>(waitMicroseconds()) * 1000};
        if (ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0) {
            continue;
        }
        if (fds[0].revents & POLLIN) {
            receiveBytes();
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            if (fds[2 + i].revents & (POLLIN | POLLHUP | POLLERR)) {
                watched_[i].second();
            }
        }
    }
}

} // namespace board
