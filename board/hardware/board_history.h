// The board's past, for stepping back: snapshots of the whole board (processor, RAM, every
// chip) taken when asked, and every input a person gave with the cycle it took effect at.
// Going back to a snapshot restores the board exactly; the inputs given after it are given
// again at their cycles as the board runs on, so that going forward again replays them. An
// input given while such replays are still to come starts a new future: the replays and the
// snapshots of the old future are dropped. Snapshots share the RAM's pages and the display's
// and the scope's long histories with the one before while these stand still; the oldest are
// dropped to keep within a budget.
#pragma once

#include "board/hardware/tarnik_board.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace board {

class BoardHistory {
public:
    static constexpr std::size_t DEFAULT_BUDGET = std::size_t{64} << 20;
    using Mark = std::uint64_t;

    // Records the board's inputs from now on (it takes the board's inputGiven).
    explicit BoardHistory(TarnikBoard& board, std::size_t budget = DEFAULT_BUDGET);
    ~BoardHistory();
    BoardHistory(const BoardHistory&) = delete;
    BoardHistory& operator=(const BoardHistory&) = delete;

    // The whole board now, kept; answers its mark (marks only grow).
    Mark mark();
    bool has(Mark mark) const;
    // The board as it was at the mark, the inputs given after it to come again; false for a
    // mark dropped.
    bool restore(Mark mark);
    // Whether an input has started a new future since last asked.
    bool takeFutureDropped();
    // Everything forgotten, the inputs too: a program loaded anew.
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t budget) {
        budget_ = budget;
        keepWithinBudget();
    }
    std::size_t snapshots() const { return snapshots_.size(); }
    std::size_t inputsRecorded() const { return inputs_.size(); }

private:
    struct Page {
        std::array<std::uint8_t, 256> bytes;
    };
    struct Snapshot {
        Mark mark = 0;
        std::uint64_t nextInput = 0; // the number of the first input given after it
        std::shared_ptr<const core51::Cpu51> cpu;
        std::shared_ptr<const TarnikBoard::Parts> parts;
        std::shared_ptr<const SevenSegmentDisplay> display;
        std::shared_ptr<const DacConverter> dac;
        std::array<std::shared_ptr<const Page>, EPROM_SIZE / 256> ram;
        std::size_t bytes = 0; // what it holds that the one before does not share
    };
    struct RecordedInput {
        std::uint64_t number;
        Input input;
        std::uint64_t at;
    };

    void given(const Input& input, std::uint64_t at);
    void keepWithinBudget();
    const Snapshot* find(Mark mark) const;
    void restoreSnapshot(const Snapshot& snapshot);

    TarnikBoard& board_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::deque<Snapshot> snapshots_; // by mark
    std::deque<RecordedInput> inputs_;
    Mark nextMark_ = 1;
    std::uint64_t nextInput_ = 0;
    // The last restore: to which mark, and the first mark taken after it. The marks between
    // the two are the future it went back from.
    Mark restoredTo_ = 0;
    Mark markedSinceRestore_ = 0;
    bool futureDropped_ = false;
};

} // namespace board
