// The machine cycles that the program itself spends: its own instructions and the monitor's
// routines it calls, not the monitor's work while it holds the program between steps (its
// handlers from INIT up, its page's code at 7F00H, and the jumps into them: the INT0 entry,
// a breakpoint's trap, the break frame's interrupt). Counted since it was last reset (the
// program loaded, or a click) and since the PC last let the program go on.
#pragma once

#include <cstdint>

namespace board {

class Stopwatch {
public:
    // monitorStart: where the monitor's own code begins (its INIT), above its routines.
    explicit Stopwatch(std::uint16_t monitorStart) : monitorStart_(monitorStart) {}

    // Instructions (one, or the loops of a wait) ran from pcBefore and left the PC at pcAfter,
    // in the cycles given (an interrupt taken before them included).
    void stepped(std::uint16_t pcBefore, std::uint16_t pcAfter, int cycles,
                 std::uint64_t instructions = 1) {
        bool fromProgram = isProgram(pcBefore);
        bool toProgram = isProgram(pcAfter);
        if (fromProgram && toProgram) {
            instructions_ += instructions;
            total_ += static_cast<std::uint64_t>(cycles);
            sinceStop_ += static_cast<std::uint64_t>(cycles);
        } else if (toProgram && heard_) {
            sinceStop_ = 0; // the monitor lets the program go on at the PC's word
            heard_ = false;
        }
    }
    // A byte came from the PC: the next time the monitor lets the program go on, it is at the
    // PC's word (a step, a run), not on its own between two instructions of a traced run.
    void heard() { heard_ = true; }
    std::uint64_t total() const { return total_; }
    std::uint64_t sinceStop() const { return sinceStop_; }
    // The program's own instructions since power-on, never reset.
    std::uint64_t instructions() const { return instructions_; }
    void reset() {
        total_ = 0;
        sinceStop_ = 0;
    }

private:
    bool isProgram(std::uint16_t pc) const {
        return pc < 0x7F00 || (pc >= 0x8000 && pc < monitorStart_);
    }

    std::uint16_t monitorStart_;
    std::uint64_t total_ = 0;
    std::uint64_t sinceStop_ = 0;
    std::uint64_t instructions_ = 0;
    bool heard_ = false;
};

} // namespace board
