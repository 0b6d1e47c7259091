// The core inside the board: a program run from the board's RAM through the board's own step
// (the I/O page, the keys' and the converter's timing), unpaced, from its start to the
// instruction that jumps to itself; the median rate of several runs. Run it on core51_mix.hex
// (the core's instruction mix, TIMERS EQU 0) and on io_page_mix.hex (the chips of the I/O page
// at full tilt) to see what the board costs the core.
//   board_core_bench PROGRAM.hex [RUNS]
#include "board/core51/hex_image.h"
#include "board/hardware/tarnik_board.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: board_core_bench PROGRAM.hex [RUNS]\n");
        return 2;
    }
    int runs = argc > 2 ? std::stoi(argv[2]) : 5;
    static std::array<std::uint8_t, 65536> code{};
    code.fill(0xFF);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::string problem = core51::loadHexImage(argv[1], code, &first, &last);
    if (!problem.empty() || first > last || last >= board::MONITOR_PAGE) {
        std::fprintf(stderr, "board_core_bench: %s\n",
                     problem.empty() ? "no program below 7F00H" : problem.c_str());
        return 2;
    }
    board::Eprom eprom{};
    board::monitorEprom(1, 22, eprom);
    auto b = std::make_unique<board::TarnikBoard>(eprom);
    b->loadRam(static_cast<std::uint16_t>(first), code.data() + first, last - first + 1);
    std::vector<double> rates;
    long long instructions = 0;
    for (int run = 0; run < runs; ++run) {
        b->pressResetKey();
        b->writeExternal(board::IO_CSMOD, board::MODE_RAM_CODE); // the program's code, as R does
        b->cpu().pc = 0;
        instructions = 0;
        auto start = std::chrono::steady_clock::now();
        for (std::uint16_t previous = 0xFFFF; b->cpu().pc != previous;) {
            previous = b->cpu().pc;
            b->step();
            ++instructions;
        }
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rates.push_back(static_cast<double>(instructions) / seconds / 1e6);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%s: %lld instructions, median %.1f million a second (%.1f to %.1f over %d runs)\n",
                argv[1], instructions, rates[rates.size() / 2], rates.front(), rates.back(), runs);
    return 0;
}
