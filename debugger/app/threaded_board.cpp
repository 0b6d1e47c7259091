/*
 * Starts a simulated board on its own thread when the launch asks for one, and points port 1 at
 * that board's line. A link that keeps board time then counts its time-outs in the board's
 * microseconds.
 */
#include "threaded_board.h"

#include "debugger/app/simulated_session.h"

namespace tarnik {

bool startThreadedBoard(Launch& launch, ThreadedBoard& simulated, std::ostream& err) {
    if (!launch.simulate) {
        return true;
    }
    board::Eprom eprom{};
    if (!simulatedBoardEprom(launch.model, launch.version, eprom, err)) {
        return false;
    }
    simulated.thread = std::make_unique<board::BoardThread>(eprom, board::ServerOptions{});
    simulated.thread->start();
    // historyMb is in megabytes, and shifting left by 20 multiplies by 1048576, so 4 becomes
    // 4194304 bytes.
    simulated.thread->setHistoryBudget(static_cast<std::size_t>(launch.historyMb) << 20);
    launch.ports.set(1, simulated.thread->linePath());
    simulated.title = boardTitle(launch.model, launch.version);
    return true;
}

void keepBoardTime(TarnikRS& link, const ThreadedBoard& simulated) {
    if (board::BoardThread* thread = simulated.thread.get()) {
        link.keepTimeBy([thread] { return thread->microseconds(); });
    }
}

} // namespace tarnik
