// One test of an exercise on the simulated board, in the board's own time: the board just
// reset, the program put into its RAM and started as the monitor's R starts it (at 0000H),
// the knobs and switches set before, the keys pressed one after the other from 100 ms on; then
// the program runs for the time the test gives, or until it reaches a place, and what the
// board shows is compared with what the test expects.
#pragma once

#include "board/hardware/board_view.h"
#include "board/monitor/monitor_images.h"
#include "grade/exercise/exercise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace grade {

// A student's program as the board gets it: its bytes and its labels.
struct Program {
    std::array<std::uint8_t, 65536> image{};
    std::uint32_t first = 0x10000; // the lowest and highest address its HEX file fills
    std::uint32_t last = 0;
    std::map<std::string, std::uint16_t> labels;
};

// One thing looked at: "LCD line 2", "R7", "30H", with what the test expects and what came.
struct Check {
    std::string what;
    std::string expected;
    std::string got;
    bool ok = false;
};

struct TestResult {
    std::string name;
    int points = 0;
    int earned = 0;
    std::string failure; // why the run did not reach its end; empty when it did
    std::vector<Check> checks;
    // The LCD at the end, as the panel draws it.
    board::ShownCells lcdCells{};
    std::array<std::string, 2> lcdText;
    // The 7-segment display at the end: each digit's lit segments, bit 0 a ... bit 6 g, bit 7
    // the point; digit 0 the rightmost.
    std::array<std::uint8_t, 8> segments{};
    double boardMs = 0; // the test's board time from the program's start
    // A failed check fails the test whatever its points, 0 included.
    bool passed() const {
        return failure.empty() &&
               std::all_of(checks.begin(), checks.end(), [](const Check& c) { return c.ok; });
    }
};

TestResult runTest(const board::Eprom& eprom, const Program& program, const ExerciseTest& test);

} // namespace grade
