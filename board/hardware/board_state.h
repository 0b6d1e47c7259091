// The whole board's state as lines of text: the processor, the RAM, every chip and what it
// shows, and the scope at every time base. Two boards are in the same state when their lines
// are the same; the lines that differ say where they part.
#pragma once

#include "board/hardware/tarnik_board.h"

#include <cstdint>
#include <string>
#include <vector>

namespace board {

std::vector<std::string> stateLines(const TarnikBoard& board);
// A hash of the lines (FNV-1a).
std::uint64_t stateHash(const TarnikBoard& board);
// "pc: 0123 | 0125" for each line that differs, at most the first most of them.
std::vector<std::string> stateDifferences(const std::vector<std::string>& a,
                                          const std::vector<std::string>& b, std::size_t most = 20);

} // namespace board
