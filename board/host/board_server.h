// Serves the board on its serial line (the master side of a pseudo-terminal): runs the
// processor paced to real time (921,600 machine cycles a second) or as fast as it goes (but in
// real time while the line is in use), hands the bytes it sends to the line and the bytes that
// arrive to its UART.
#pragma once

#include "board/hardware/tarnik_board.h"
#include "board/host/line_faults.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace board {

struct ServerOptions {
    bool realTime = true;
    FaultRates faults;
    std::uint32_t seed = 1;
};

class BoardServer {
public:
    BoardServer(TarnikBoard& board, int line, ServerOptions options);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Serves until stop(); the calling thread is the board's from then on.
    void run();
    // From any thread: run() returns soon after.
    void stop();
    // From any thread: how far the board's time has come, in cycles.
    std::uint64_t cycles() const { return cycles_.load(std::memory_order_relaxed); }
    // From any thread: the action runs on the board's thread between two instructions.
    void post(std::function<void(TarnikBoard&)> action);
    // On the board's thread, after the board went back in its history: the pacing starts from
    // the board's time as it now stands, and the bytes sent from the time left are dropped.
    void timeMovedBack();
    // Before run(): calls readable on the board's thread whenever fd has input.
    void watch(int fd, std::function<void()> readable);
    // On the board's thread, whenever what the LCD shows, port 1 or the keys change, and every
    // 20 ms of the board's time once the 8255, the 7-segment display or the converters are in
    // use (what they show changes with time: the display fades, the scope moves on).
    std::function<void(const TarnikBoard&)> changed;

private:
    void runActions();
    void advance();
    void sendBytes();
    void receiveBytes();
    int waitMicroseconds() const;
    // Whether the UART was busy within the last spell cycles.
    bool serialActive(std::uint64_t spell) const;

    TarnikBoard& board_;
    int line_;
    ServerOptions options_;
    LineFaults faults_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> cycles_{0};
    std::mutex actionsMutex_;
    std::vector<std::function<void(TarnikBoard&)>> actions_;
    std::vector<std::pair<int, std::function<void()>>> watched_;
    std::vector<std::pair<std::uint8_t, std::uint64_t>> outgoing_;
    static constexpr std::uint64_t NO_SERIAL = ~0ULL;
    std::uint64_t lastSerialCycle_ = NO_SERIAL;
    std::uint64_t lastChanges_ = ~0ULL;
    std::uint8_t lastPort1_ = 0;
    std::uint16_t lastKeys_ = 0xFFFF;
    std::uint64_t nextIoLook_ = 0;
    // The pacing: the board's cycle count that belongs to the moment origin_.
    std::int64_t originNs_ = 0;
    std::uint64_t originCycle_ = 0;
    bool paced_ = true; // this slice kept to real time
};

} // namespace board
