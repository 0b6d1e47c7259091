// The simulated board as the debugger meets it, against the wire's own time at 57,600 baud:
// one Step (the frames the debugger sends for it), a 32 KB download, and the pacing of a board
// whose program idles in a loop (emulated time against wall time, and the CPU it takes).
//   board_bench [STEPS [PACED_SECONDS]]
#include "board/host/board_server.h"
#include "board/host/pseudo_terminal.h"
#include "debugger/link/tarnik_rs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double BYTE_SECONDS = 10.0 / 57600.0;

double threadCpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::stoi(argv[1]) : 50;
    double pacedSeconds = argc > 2 ? std::stod(argv[2]) : 10.0;
    board::Eprom eprom{};
    board::monitorEprom(1, 22, eprom);
    board::TarnikBoard board(eprom);
    board::PseudoTerminal line;
    board::BoardServer server(board, line.master(), {});
    clockid_t serverClock{};
    std::thread serving([&server, &serverClock] {
        pthread_getcpuclockid(pthread_self(), &serverClock);
        server.run();
    });

    tarnik::PortMap ports;
    ports.set(1, line.slavePath());
    tarnik::TarnikRS link(ports);
    if (link.findBoard(1) != 1) {
        std::fprintf(stderr, "the board does not answer\n");
        server.stop();
        serving.join();
        return 1;
    }
    // A program of NOPs up to an SJMP $ at 7EFFH: 32 KB in 128 blocks.
    tarnik::Image32K image;
    image.fill(0x00);
    image[0x7EFE] = 0x80;
    image[0x7EFF] = 0xFE;
    link.quitToMonitor();
    // Block by block, to tell the board's own pace (the median) from a machine that keeps
    // the board's thread waiting now and then (the slowest blocks, a retry among them).
    std::vector<double> blocks;
    auto start = Clock::now();
    for (unsigned block = 0; block < 0x8000; block += 256) {
        auto t = Clock::now();
        link.download(image, static_cast<std::uint16_t>(block),
                      static_cast<std::uint16_t>(block + 255));
        blocks.push_back(std::chrono::duration<double>(Clock::now() - t).count());
    }
    double download = std::chrono::duration<double>(Clock::now() - start).count();
    double blockWire = (5 + 1 + 257 + 1) * BYTE_SECONDS;
    double downloadWire = 128 * blockWire;
    std::printf("download 32 KB: %.3f s against %.3f s on the wire: %.3fx\n", download,
                downloadWire, download / downloadWire);
    std::sort(blocks.begin(), blocks.end());
    std::printf("  a block: median %.2f ms, 9 in 10 within %.2f ms, slowest %.2f ms, against "
                "%.2f ms on the wire\n",
                blocks[blocks.size() / 2] * 1000, blocks[blocks.size() * 9 / 10] * 1000,
                blocks.back() * 1000, blockWire * 1000);

    link.startStepping();
    link.readState();
    std::vector<double> times;
    for (int i = 0; i < steps; ++i) {
        auto t = Clock::now();
        link.queryMode(); // what a Step sends: T, s, S, I
        link.step();
        link.readRegisters();
        link.readRam();
        times.push_back(std::chrono::duration<double>(Clock::now() - t).count());
    }
    double stepWire = (2 + 1 + 2 + 7 + 2 + 25 + 2 + 129) * BYTE_SECONDS;
    double stepTime = median(times);
    std::printf("step (T s S I), median of %d: %.2f ms against %.2f ms on the wire: %.3fx\n", steps,
                stepTime * 1000, stepWire * 1000, stepTime / stepWire);

    // The program idles in SJMP $ at full speed; the board keeps to real time.
    link.runFree();
    // The board's cycles and its thread's CPU time, read on its own thread.
    auto sample = [&server, &serverClock] {
        std::promise<std::pair<std::uint64_t, double>> taken;
        server.post([&taken, &serverClock](board::TarnikBoard& b) {
            taken.set_value({b.cycles(), threadCpuSeconds(serverClock)});
        });
        return taken.get_future().get();
    };
    auto [cyclesBefore, cpuBefore] = sample();
    auto pacedStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(pacedSeconds));
    auto [cyclesAfter, cpuAfter] = sample();
    double wall = std::chrono::duration<double>(Clock::now() - pacedStart).count();
    server.stop();
    serving.join();
    double emulated = static_cast<double>(cyclesAfter - cyclesBefore) / board::CYCLES_PER_SECOND;
    std::printf("paced, program idling: %.3f s of wall time, %.3f s emulated: %.3f%% apart; "
                "%.2f%% of one core\n",
                wall, emulated, 100.0 * std::abs(wall - emulated) / wall,
                100.0 * (cpuAfter - cpuBefore) / wall);
    return 0;
}
