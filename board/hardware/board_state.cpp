#include "board_state.h"

#include "board/hardware/board_view.h"

#include <cstdio>

namespace board {

namespace {

std::string hexRow(const char* name, unsigned at, const std::uint8_t* bytes, std::size_t count) {
    char head[32];
    std::snprintf(head, sizeof head, "%s %04X:", name, at);
    std::string line = head;
    for (std::size_t i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02X", bytes[i]);
        line += byte;
    }
    return line;
}

template <class Values> std::string listed(const char* name, const Values& values) {
    std::string line = name;
    line += ":";
    for (const auto& v : values) {
        line += " " + std::to_string(static_cast<long long>(v));
    }
    return line;
}

} // namespace

std::vector<std::string> stateLines(const TarnikBoard& board) {
    std::vector<std::string> lines;
    const core51::Cpu51& cpu = board.cpu();
    lines.push_back("cycles: " + std::to_string(cpu.cycles));
    lines.push_back("instructions: " + std::to_string(cpu.instructions));
    lines.push_back("pc: " + std::to_string(cpu.pc));
    lines.push_back("mode latch: " + std::to_string(board.modeLatch()));
    lines.push_back("stopwatch: " + std::to_string(board.stopwatch().total()) + " " +
                    std::to_string(board.stopwatch().sinceStop()));
    CpuSnapshot snapshot = cpuSnapshotOf(board);
    for (unsigned at = 0; at < 128; at += 16) {
        lines.push_back(hexRow("iram", at, snapshot.ram.data() + at, 16));
        lines.push_back(hexRow("sfr", 0x80 + at, snapshot.sfr.data() + at, 16));
    }
    std::array<std::uint8_t, 32> row{};
    for (unsigned at = 0; at < EPROM_SIZE; at += row.size()) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            row[i] = board.ram(static_cast<std::uint16_t>(at + i));
        }
        lines.push_back(hexRow("ram", at, row.data(), row.size()));
    }
    for (std::size_t timeBase = 0; timeBase < DacConverter::TIME_BASES_US.size(); ++timeBase) {
        BoardView view = viewOf(board, static_cast<int>(timeBase));
        if (timeBase == 0) {
            for (std::size_t line = 0; line < view.text.size(); ++line) {
                lines.push_back("lcd line " + std::to_string(line) + ": " + view.text[line]);
            }
            lines.push_back("lcd display on, cursor: " + std::to_string(view.displayOn) + " " +
                            std::to_string(view.cursorShown) + " " +
                            std::to_string(view.cursorLine) + " " +
                            std::to_string(view.cursorColumn));
            lines.push_back(listed("leds", view.ledLit));
            lines.push_back(listed("keys down", view.keyDown));
            lines.push_back("display: " + view.displayText);
            for (std::size_t digit = 0; digit < view.segmentLight.size(); ++digit) {
                lines.push_back(listed(("display digit " + std::to_string(digit)).c_str(),
                                       view.segmentLight[digit]));
            }
            lines.push_back(listed("8255 pins", view.pins));
            lines.push_back(listed("8255 outputs", view.outputs));
            lines.push_back(listed("8255 switches", view.switches));
            lines.push_back("motor: " + std::to_string(view.motorPhases) + " " +
                            std::to_string(board.motor().halfSteps()));
            lines.push_back("dac: " + std::to_string(view.dac));
            lines.push_back(listed("knobs", view.knobs));
            lines.push_back("adc channel: " + std::to_string(board.adc().channel()));
        }
        std::string scope = "scope " + std::to_string(timeBase) + ":";
        for (const DacConverter::Column& column : view.scope) {
            scope += " " + std::to_string(column.low) + "-" + std::to_string(column.high);
        }
        lines.push_back(scope);
    }
    return lines;
}

std::uint64_t stateHash(const TarnikBoard& board) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const std::string& line : stateLines(board)) {
        for (char c : line + '\n') {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
    }
    return hash;
}

std::vector<std::string> stateDifferences(const std::vector<std::string>& a,
                                          const std::vector<std::string>& b, std::size_t most) {
    std::vector<std::string> differences;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && differences.size() < most; ++i) {
        const std::string& left = i < a.size() ? a[i] : std::string();
        const std::string& right = i < b.size() ? b[i] : std::string();
        if (left != right) {
            differences.push_back(left + " | " + right);
        }
    }
    return differences;
}

} // namespace board
