// Stepping back on the simulated board, as the page and --sim meet it: a session in the board's
// own time loads the program, steps, runs for 10 s of board time, stops and steps again; then
// it goes back one step at a time, to the point before the run (10 s back) and forward to the
// last point again. Prints the median time of each kind of move and of a snapshot alone, the
// time 10 s of running took, and the memory the history keeps.
//   step_back_bench PROGRAM.hex
#include "debugger/app/simulated_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Move> double timed(Move move) {
    auto start = Clock::now();
    tarnik::Outcome o = move();
    double ms = msSince(start);
    if (o.refused()) {
        std::fprintf(stderr, "refused: %s\n", o.refusal.c_str());
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: step_back_bench PROGRAM.hex\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream hex;
    hex << in.rdbuf();
    board::Eprom eprom{};
    std::ostringstream err;
    if (!in || !tarnik::simulatedBoardEprom(1, 22, eprom, err)) {
        std::fprintf(stderr, "%s: cannot read it\n", argv[1]);
        return 2;
    }
    tarnik::SimulatedSession simulated(eprom);
    tarnik::DebugSession& session = simulated.session();
    session.openProgram({"bench.hex", hex.str(), {}});
    std::vector<double> steps;
    for (int i = 0; i < 20; ++i) {
        steps.push_back(timed([&] { return session.step(); }));
    }
    std::vector<double> marks;
    for (int i = 0; i < 20; ++i) {
        auto markStart = Clock::now();
        simulated.line().markHistory();
        marks.push_back(msSince(markStart));
    }
    session.run();
    auto start = Clock::now();
    simulated.advance(std::chrono::seconds(10));
    double tenSeconds = msSince(start);
    session.stop();
    for (int i = 0; i < 5; ++i) {
        session.step();
    }
    std::vector<double> backs;
    for (int i = 0; i < 5; ++i) {
        backs.push_back(timed([&] { return session.stepBack(); }));
    }
    tarnik::Timeline timeline = *session.show().views.timeline;
    int beforeRun = 20;
    double overTheRun = timed([&] { return session.goToPoint(beforeRun); });
    double toTheEnd =
        timed([&] { return session.goToPoint(static_cast<int>(timeline.points.size()) - 1); });
    std::printf("a step, recorded: %.3f ms (median of 20), of which the board's snapshot %.3f ms\n",
                median(steps), median(marks));
    std::printf("10 s of board time running: %.1f ms\n", tenSeconds);
    std::printf("a step back: %.3f ms (median of 5)\n", median(backs));
    std::printf("back over the 10 s run: %.3f ms; forward to the end again: %.3f ms\n", overTheRun,
                toTheEnd);
    std::printf("history: %zu points, %.2f MB kept (of %.0f MB)\n", timeline.points.size(),
                static_cast<double>(timeline.bytes) / (1 << 20),
                static_cast<double>(timeline.budget) / (1 << 20));
    return 0;
}
