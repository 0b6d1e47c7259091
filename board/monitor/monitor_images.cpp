/*
 * Picks the monitor image for a board model and version from a fixed table, unpacks its records
 * into an EPROM and, where the table says so, patches one identification character.
 */
#include "monitor_images.h"

namespace board {

namespace {

struct Selection {
    int model;
    int version;
    MonitorChoice choice;
};

// Tarnik-R and Tarnik-T monitors 2.3 and 2.4 share the code of their 2.2 image; only the
// identification text's last digit differs.
constexpr Selection selections[] = {
    {1, 22, {1, 0}},   {1, 23, {2, 0}},   {1, 24, {3, 0}},   {1, 30, {4, 0}}, {2, 22, {5, 0}},
    {2, 23, {5, '3'}}, {2, 24, {5, '4'}}, {3, 22, {6, 0}},   {3, 23, {7, 0}}, {3, 24, {8, 0}},
    {4, 22, {9, 0}},   {4, 23, {9, '3'}}, {4, 24, {9, '4'}},
};

constexpr std::size_t IDENT_MINOR_DIGIT = 0x0079;

} // namespace

// Records are big-endian: a two-byte count, then for each an address, a length and that many
// bytes; 00 01 01 00 00 02 AA BB puts AA at 0x100 and BB at 0x101. Bytes no record covers stay
// 0xFF, and addresses wrap with the EPROM_SIZE mask.
void unpackRecords(const std::uint8_t* list, Eprom& eprom) {
    eprom.fill(0xFF);
    if (list == nullptr) {
        return;
    }
    int records = list[0] * 256 + list[1];
    const std::uint8_t* p = list + 2;
    for (int r = 0; r < records; ++r) {
        int address = p[0] * 256 + p[1];
        int length = p[2] * 256 + p[3];
        for (int i = 0; i < length; ++i) {
            eprom[static_cast<std::size_t>(address + i) & (EPROM_SIZE - 1)] = p[4 + i];
        }
        p += 4 + length;
    }
}

std::optional<MonitorChoice> monitorImageFor(int model, int version) {
    for (const Selection& s : selections) {
        if (s.model == model && s.version == version) {
            return s.choice;
        }
    }
    return std::nullopt;
}

// In table order, one entry per selection.
std::vector<MonitorBoard> monitorBoards() {
    std::vector<MonitorBoard> boards;
    for (const Selection& s : selections) {
        boards.push_back({s.model, s.version});
    }
    return boards;
}

bool monitorEprom(int model, int version, Eprom& eprom) {
    std::optional<MonitorChoice> choice = monitorImageFor(model, version);
    if (!choice) {
        return false;
    }
    // Image numbers start at 1, hence the minus one.
    unpackRecords(monitorRecordLists[choice->image - 1], eprom);
    // A minor digit of 0 means no patch: model 2 version 23 loads image 5 and writes '3' at
    // IDENT_MINOR_DIGIT.
    if (choice->minorDigit != 0) {
        eprom[IDENT_MINOR_DIGIT] = static_cast<std::uint8_t>(choice->minorDigit);
    }
    return true;
}

const char* modelName(int model) {
    switch (model) {
    case 1: return "Tarnik";
    case 2: return "Tarnik-R";
    case 3: return "Tarnik-S";
    case 4: return "Tarnik-T";
    // An unknown model gets an empty name.
    default: return "";
    }
}

} // namespace board
