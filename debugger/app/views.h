// The contents of the five panels: the program window that follows the PC, the RAM rows, the
// register value texts and the stack window. No toolkit: the window and the console show them.
#pragma once

#include "debugger/disasm/disassembler.h"
#include "debugger/link/tarnik_rs.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarnik {

// The program view: 22 disassembled lines round the program counter; scrolling rotates the
// references.
class DisassemblyView {
public:
    static constexpr int LINES = 22;

    explicit DisassemblyView(Disassembler& disassembler);
    void rebuild(std::uint16_t address);
    void scrollOne();
    void follow(std::uint16_t pc);

    int current() const { return current_; }
    int count() const { return LINES; }
    const DisasmLine& line(int i) const { return *lines_[static_cast<std::size_t>(i)]; }
    const DisasmLine& currentLine() const { return line(current_); }

private:
    Disassembler& disassembler_;
    std::array<DisasmLine, LINES> records_{};
    std::array<DisasmLine*, LINES> lines_{};
    int current_ = 0;
};

// The stack panel's scrolling state.
struct StackWindow {
    int rows = 16;
    int lastSp = 7;
    int spLine = 14;
    std::uint8_t warnCount = 0;

    void reset();
    // Moves the window for the new SP; false when SP did not change.
    bool followSp(int sp);
};

struct ListContents {
    std::vector<std::string> items;
    int selected = -1;
    // What changed since the state shown before, item by item: for a RAM row bit n stands for
    // byte n, for a stack line bit 0 for its byte. Empty when nothing is marked.
    std::vector<std::uint8_t> changed;
    // A line marked apart from the selection (the source line that called into the monitor);
    // -1 for none.
    int marked = -1;
};

// Which bytes of the internal RAM changed since the state shown before.
using RamChanges = std::array<bool, 128>;

// The internal RAM as the RAM view shows it: the bytes, those that changed, and PSW for the
// row of the current register bank.
struct RamView {
    std::array<std::uint8_t, 128> bytes{};
    RamChanges changed{};
    std::uint8_t psw = 0;
};

// Names of code addresses: the program's labels and the monitor's routines.
using CodeNames = std::map<std::uint16_t, std::string>;
// The program view's lines; a jump or call to a named address shows the name with the address
// beside it: "LCALL LCD_INIT (8108H)".
ListContents programContents(const DisassemblyView& view, const CodeNames& names = {});
// 16 rows of 8 bytes; the row of the current register bank is selected.
ListContents ramContents(const std::array<std::uint8_t, 128>& ram, std::uint8_t psw,
                         const RamChanges& changed = {});
inline ListContents ramContents(const RamView& view) {
    return ramContents(view.bytes, view.psw, view.changed);
}
// The 16 stack lines for the window as it stands (followSp already applied).
ListContents stackContents(const StackWindow& window, int sp,
                           const std::array<std::uint8_t, 128>& ram,
                           const RamChanges& changed = {});

// The value boxes of the SFR and PSW panels, by the names of their labels.
struct RegisterTexts {
    std::vector<std::pair<std::string, std::string>> values;
    std::set<std::string> changed; // the boxes whose text differs from the state shown before
    const std::string& operator[](const std::string& name) const;
    // Marks every box whose text differs from before's.
    void markChangesSince(const RegisterTexts& before);
};
RegisterTexts registerContents(const TarnikRS& link);

// External data as the views dump it: 16 bytes a row, "2000: 03 FF ...  ...." with the
// printable characters beside them.
std::vector<std::string> externalRows(std::uint16_t from, const std::vector<std::uint8_t>& bytes);

// The order of the SFR grid, row by row, and of the PSW column.
extern const char* const sfrGrid[4][6];
extern const char* const pswBits[8];

} // namespace tarnik
