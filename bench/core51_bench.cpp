// The core's speed on a program that ends in an instruction that jumps to itself (DONE: SJMP
// DONE): from reset to there, unpaced, with the instructions, machine cycles, internal RAM
// from 30H to 3FH (to check the run against another simulator's) and the rate. With --paced,
// then some seconds paced to real time at 11.0592 MHz, with the drift of emulated time and
// the CPU used.
//   core51_bench PROGRAM.hex [--paced SECONDS]
#include "board/core51/cpu51.h"
#include "board/core51/hex_image.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Up to n instructions, until one jumps to itself; false then. A function called again and
// again: WebAssembly engines compile such a function fully, a loop that runs once they do not.
[[gnu::noinline]] bool runSome(core51::Cpu51& cpu, std::uint16_t& last, int n) {
    for (int i = 0; i < n; ++i) {
        if (cpu.pc == last) {
            return false;
        }
        last = cpu.pc;
        cpu.step();
    }
    return true;
}

// Runs from reset to the instruction that jumps to itself; answers its address.
std::uint16_t runToEnd(core51::Cpu51& cpu) {
    cpu.reset();
    std::uint16_t last = 0xFFFF;
    while (runSome(cpu, last, 4096)) {
    }
    return last;
}

// Every millisecond of wall time runs the machine cycles that fell due in it.
void runPaced(core51::Cpu51& cpu, std::uint16_t end, double seconds) {
    cpu.reset();
    double cpuStart = cpuSeconds();
    auto begin = Clock::now();
    constexpr double cyclesPerSecond = 11059200.0 / 12.0;
    for (auto tick = begin;;) {
        tick += std::chrono::milliseconds(1);
        double elapsed = std::chrono::duration<double>(tick - begin).count();
        auto due = static_cast<std::uint64_t>(elapsed * cyclesPerSecond);
        while (cpu.cycles < due) {
            cpu.step();
            if (cpu.pc == end) {
                cpu.pc = 0x0000; // the program starts over, to keep the load the same
            }
        }
        std::this_thread::sleep_until(tick);
        if (elapsed >= seconds) {
            break;
        }
    }
    double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    double used = cpuSeconds() - cpuStart;
    double emulated = static_cast<double>(cpu.cycles) / cyclesPerSecond;
    std::printf("paced:   %.3f s of wall time, %.3f s emulated: %.3f%% apart; %.1f%% of one core "
                "used\n",
                wall, emulated, 100.0 * (wall - emulated) / wall, 100.0 * used / wall);
}

} // namespace

int main(int argc, char** argv) {
    double pacedSeconds = 0;
    if (argc == 4 && std::strcmp(argv[2], "--paced") == 0) {
        pacedSeconds = std::stod(argv[3]);
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: core51_bench PROGRAM.hex [--paced SECONDS]\n");
        return 2;
    }
    static std::array<std::uint8_t, 65536> code;
    code.fill(0xFF);
    std::string problem = core51::loadHexImage(argv[1], code);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    core51::Board51 board;
    core51::Cpu51 cpu(code.data(), board);
    auto start = Clock::now();
    std::uint16_t end = runToEnd(cpu);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("unpaced: %llu instructions, %llu machine cycles in %.3f s: %.1f million "
                "instructions/s\n",
                static_cast<unsigned long long>(cpu.instructions),
                static_cast<unsigned long long>(cpu.cycles), seconds,
                static_cast<double>(cpu.instructions) / seconds / 1e6);
    std::printf("iram 30-3F:");
    for (int a = 0x30; a <= 0x3F; ++a) {
        std::printf(" %02X", cpu.iram[static_cast<std::size_t>(a)]);
    }
    std::printf("\n");
    if (pacedSeconds > 0) {
        runPaced(cpu, end, pacedSeconds);
    }
    return 0;
}
