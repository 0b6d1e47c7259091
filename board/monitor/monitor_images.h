// The nine EPROM images of the board's monitor, one per board model and monitor version, as
// record lists generated at build time from monitor.asm: what the simulated board runs and
// what the debugger disassembles from 8000H are the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace board {

constexpr std::size_t EPROM_SIZE = 32768;
using Eprom = std::array<std::uint8_t, EPROM_SIZE>;

// Record lists: count N (big-endian), then N records of address, length L and L bytes.
// Image 1 first.
extern const std::uint8_t* const monitorRecordLists[9];

// Fills the EPROM with FFh, then unpacks the list into it.
void unpackRecords(const std::uint8_t* list, Eprom& eprom);

struct MonitorChoice {
    int image;       // 1 to 9
    char minorDigit; // written to EPROM 0079H, the identification's last digit; 0 for none
};

// The image of a board model (1 Tarnik, 2 Tarnik-R, 3 Tarnik-S, 4 Tarnik-T) with a monitor
// version (22 for 2.2); none for a pair without one.
std::optional<MonitorChoice> monitorImageFor(int model, int version);

// Every board model and monitor version there is an image for, in the order of the table.
struct MonitorBoard {
    int model;
    int version;
};
std::vector<MonitorBoard> monitorBoards();

// The EPROM of that board, ready to run; false for a pair without an image.
bool monitorEprom(int model, int version, Eprom& eprom);

// "Tarnik", "Tarnik-R", "Tarnik-S", "Tarnik-T"; "" for another model.
const char* modelName(int model);

} // namespace board
