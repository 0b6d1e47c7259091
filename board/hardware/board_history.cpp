#include "board_history.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace board {

BoardHistory::BoardHistory(TarnikBoard& board, std::size_t budget)
    : board_(board), budget_(budget) {
    board_.inputGiven = [this](const Input& input, std::uint64_t at) { given(input, at); };
}

BoardHistory::~BoardHistory() {
    board_.inputGiven = nullptr;
}

BoardHistory::Mark BoardHistory::mark() {
    const Snapshot* before = snapshots_.empty() ? nullptr : &snapshots_.back();
    Snapshot s;
    s.mark = nextMark_++;
    s.nextInput = nextInput_;
    s.cpu = std::make_shared<const core51::Cpu51>(board_.cpu_);
    s.parts = std::make_shared<const TarnikBoard::Parts>(board_.parts_);
    s.bytes = sizeof(core51::Cpu51) + sizeof(TarnikBoard::Parts) +
              board_.parts_.scheduled.size() * sizeof(TarnikBoard::ScheduledInput);
    if (before != nullptr && *before->display == board_.display_) {
        s.display = before->display;
    } else {
        s.display = std::make_shared<const SevenSegmentDisplay>(board_.display_);
        s.bytes += SevenSegmentDisplay::BYTES;
    }
    if (before != nullptr && *before->dac == board_.dac_) {
        s.dac = before->dac;
    } else {
        s.dac = std::make_shared<const DacConverter>(board_.dac_);
        s.bytes += sizeof(DacConverter);
    }
    for (std::size_t i = 0; i < s.ram.size(); ++i) {
        const std::uint8_t* bytes = board_.ramView_.data() + i * sizeof(Page);
        if (before != nullptr &&
            std::memcmp(before->ram[i]->bytes.data(), bytes, sizeof(Page)) == 0) {
            s.ram[i] = before->ram[i];
        } else {
            auto page = std::make_shared<Page>();
            std::memcpy(page->bytes.data(), bytes, sizeof(Page));
            s.ram[i] = std::move(page);
            s.bytes += sizeof(Page);
        }
    }
    bytes_ += s.bytes;
    snapshots_.push_back(std::move(s));
    keepWithinBudget();
    return snapshots_.back().mark;
}

void BoardHistory::keepWithinBudget() {
    while (bytes_ > budget_ && snapshots_.size() > 1) {
        Snapshot oldest = std::move(snapshots_.front());
        snapshots_.pop_front();
        bytes_ -= oldest.bytes;
        // What the next one shared with it is now the next one's own.
        Snapshot& next = snapshots_.front();
        std::size_t inherited = 0;
        for (std::size_t i = 0; i < next.ram.size(); ++i) {
            inherited += next.ram[i] == oldest.ram[i] ? sizeof(Page) : 0;
        }
        inherited += next.display == oldest.display ? SevenSegmentDisplay::BYTES : 0;
        inherited += next.dac == oldest.dac ? sizeof(DacConverter) : 0;
        next.bytes += inherited;
        bytes_ += inherited;
    }
    // Inputs given before the oldest snapshot are never given again.
    std::uint64_t first = snapshots_.empty() ? nextInput_ : snapshots_.front().nextInput;
    while (!inputs_.empty() && inputs_.front().number < first) {
        inputs_.pop_front();
    }
}

const BoardHistory::Snapshot* BoardHistory::find(Mark mark) const {
    auto at = std::lower_bound(snapshots_.begin(), snapshots_.end(), mark,
                               [](const Snapshot& s, Mark m) { return s.mark < m; });
    return at != snapshots_.end() && at->mark == mark ? &*at : nullptr;
}

bool BoardHistory::has(Mark mark) const {
    return find(mark) != nullptr;
}

void BoardHistory::restoreSnapshot(const Snapshot& s) {
    board_.cpu_ = *s.cpu;
    board_.parts_ = *s.parts;
    board_.display_ = *s.display;
    board_.dac_ = *s.dac;
    for (std::size_t i = 0; i < s.ram.size(); ++i) {
        std::memcpy(board_.ramView_.data() + i * sizeof(Page), s.ram[i]->bytes.data(),
                    sizeof(Page));
    }
}

bool BoardHistory::restore(Mark mark) {
    const Snapshot* s = find(mark);
    if (s == nullptr) {
        return false;
    }
    restoreSnapshot(*s);
    for (const RecordedInput& recorded : inputs_) {
        if (recorded.number >= s->nextInput) {
            board_.replay(recorded.input, recorded.at, recorded.number);
        }
    }
    restoredTo_ = mark;
    markedSinceRestore_ = nextMark_;
    return true;
}

void BoardHistory::given(const Input& input, std::uint64_t at) {
    std::vector<std::uint64_t> dropped = board_.dropReplays();
    bool oldFuture = restoredTo_ != 0 &&
                     std::any_of(snapshots_.begin(), snapshots_.end(), [this](const Snapshot& s) {
                         return s.mark > restoredTo_ && s.mark < markedSinceRestore_;
                     });
    if (!dropped.empty() || oldFuture) {
        futureDropped_ = true;
        std::erase_if(inputs_, [&dropped](const RecordedInput& recorded) {
            return std::find(dropped.begin(), dropped.end(), recorded.number) != dropped.end();
        });
        std::erase_if(snapshots_, [this](const Snapshot& s) {
            bool drop = s.mark > restoredTo_ && s.mark < markedSinceRestore_;
            bytes_ -= drop ? s.bytes : 0;
            return drop;
        });
        // The snapshots taken since going back had the dropped replays still to come.
        for (Snapshot& s : snapshots_) {
            if (s.mark < markedSinceRestore_ || dropped.empty()) {
                continue;
            }
            auto parts = std::make_shared<TarnikBoard::Parts>(*s.parts);
            std::erase_if(parts->scheduled, [&dropped](const TarnikBoard::ScheduledInput& i) {
                return std::find(dropped.begin(), dropped.end(), i.replay) != dropped.end();
            });
            parts->nextEvent = 0; // worked out again before the next instruction
            s.parts = std::move(parts);
        }
        restoredTo_ = 0;
    }
    if (!snapshots_.empty()) { // none to go back to: nothing to give again
        inputs_.push_back({nextInput_++, input, at});
    }
}

bool BoardHistory::takeFutureDropped() {
    return std::exchange(futureDropped_, false);
}

void BoardHistory::clear() {
    board_.dropReplays();
    snapshots_.clear();
    inputs_.clear();
    bytes_ = 0;
    restoredTo_ = 0;
}

} // namespace board
