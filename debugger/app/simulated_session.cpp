#include "simulated_session.h"

#include "board/monitor/monitor_images.h"
#include "common/texts.h"

#include <algorithm>

namespace tarnik {

namespace {

PortMap simulatedPorts() {
    PortMap ports;
    ports.set(1, say("simulated board"));
    return ports;
}

} // namespace

bool simulatedBoardEprom(int model, int version, board::Eprom& eprom, std::ostream& err) {
    if (!board::monitorEprom(model, version, eprom)) {
        err << "tarnik: "
            << say("there is no simulated board %1 with monitor %2.%3",
                   {std::to_string(model), std::to_string(version / 10),
                    std::to_string(version % 10)})
            << "\n";
        return false;
    }
    return true;
}

std::string boardTitle(int model, int version) {
    return say("%1, monitor %2", {board::modelName(model), std::to_string(version / 10) + "." +
                                                               std::to_string(version % 10)});
}

SimulatedSession::SimulatedSession(const board::Eprom& eprom)
    : line_(eprom),
      link_(
          simulatedPorts(), [this](std::chrono::milliseconds time) { line_.pass(time); }, &line_),
      session_(link_, &line_) {}

namespace {

std::uint64_t cyclesOf(std::chrono::microseconds time) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(time.count(), 0)) *
           board::CYCLES_PER_SECOND / 1000000;
}

constexpr std::uint64_t TIMER_CYCLES = board::CYCLES_PER_SECOND / 5; // the window's 200 ms

} // namespace

void SimulatedSession::advance(std::chrono::microseconds time) {
    line_.passCycles(cyclesOf(time));
}

std::optional<Outcome> SimulatedSession::advanceAsWindow(std::chrono::microseconds time) {
    std::optional<Outcome> ended;
    for (std::uint64_t left = cyclesOf(time); left > 0;) {
        std::uint64_t part = std::min(left, TIMER_CYCLES - sinceTick_);
        line_.passCycles(part);
        left -= part;
        sinceTick_ += part;
        if (sinceTick_ == TIMER_CYCLES) {
            sinceTick_ = 0;
            if (std::optional<Outcome> look = session_.runEnded()) {
                ended = std::move(look);
            }
        }
    }
    return ended;
}

} // namespace tarnik
