/*
 * Builds the text of the debugger's panels from the link's state. DisassemblyView holds 22 decoded
 * lines behind an array of pointers that it rotates, so scrolling one line decodes only the new
 * last line. follow() moves the highlight, scrolls, or rebuilds from the PC. StackWindow keeps the
 * stack panel's SP line from step to step. The content functions format the program, RAM, stack,
 * external-data and register texts and mark the bytes that changed.
 */
#include "views.h"

#include "common/texts.h"

#include <algorithm>
#include <cstdio>

namespace tarnik {

const char* const sfrGrid[4][6] = {
    {"ACC", "R0", "R4", "P1", "IE", "TMOD"},
    {"B", "R1", "R5", "P2", "IP", "TCON"},
    {"DPH", "R2", "R6", "P3", "TH0", "PCON"},
    {"DPL", "R3", "R7", "SP", "TL0", "PC"},
};
// Bit 7 comes first, so index n holds bit 7-n.
const char* const pswBits[8] = {"CY", "AC", "F0", "RS1", "RS0", "OV", "F1", "P"};

// Each pointer starts at its own record, and from then on only the pointers move.
DisassemblyView::DisassemblyView(Disassembler& disassembler) : disassembler_(disassembler) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        lines_[i] = &records_[i];
    }
}

// Each line is decoded at the address the previous line returned, so the view shows 22 consecutive
// instructions from address, with the highlight on the first.
void DisassemblyView::rebuild(std::uint16_t address) {
    for (DisasmLine* line : lines_) {
        address = disassembler_.disassembleLine(*line, address);
    }
    current_ = 0;
}

// Moves the top record to the bottom and decodes there the instruction after the old last line.
// current_ drops by one so the highlight stays on the same instruction.
void DisassemblyView::scrollOne() {
    DisasmLine* first = lines_[0];
    for (int i = 0; i + 1 < LINES; ++i) {
        lines_[static_cast<std::size_t>(i)] = lines_[static_cast<std::size_t>(i + 1)];
    }
    lines_[LINES - 1] = first;
    const DisasmLine& before = *lines_[LINES - 2];
    disassembler_.disassembleLine(*first,
                                  static_cast<std::uint16_t>(before.address + before.length));
    --current_;
}

void DisassemblyView::follow(std::uint16_t pc) {
    // This is the usual step, where the PC is the next line. If the highlight reaches index 20 or
    // 21, one scroll brings it back to 19, keeping two lines below it.
    if (current_ + 1 < LINES && pc == line(current_ + 1).address) {
        ++current_;
        if (LINES - current_ < 3) {
            scrollOne();
        }
        return;
    }
    // The PC is on screen. The highlight jumps to it, and if it lands in the last two lines, the
    // view scrolls up to twice, never above the top.
    for (int i = 0; i < LINES; ++i) {
        if (line(i).address == pc) {
            current_ = i;
            for (int n = 0; n < 2 && LINES - current_ < 3 && current_ > 0; ++n) {
                scrollOne();
            }
            return;
        }
    }
    // The PC is not at any line's address, even when it lies inside a decoded instruction, so the
    // view is decoded again from the PC.
    rebuild(pc);
}

void StackWindow::reset() {
    // SP 07H is the 8051's value after reset, and its line goes second from the bottom.
    lastSp = 7;
    spLine = rows - 2;
    warnCount = 0;
}

bool StackWindow::followSp(int sp) {
    int diff = sp - lastSp;
    if (diff == 0) {
        return false;
    }
    if (diff >= 10 || diff <= -10) {
        // A jump of 10 or more puts SP second from the bottom, or on the bottom line for SP 00H.
        // It is capped so the top line's address stays at or below FFH: SP F8H gives spLine 7.
        spLine = sp >= 1 ? rows - 2 : rows - 1 - sp;
        if (sp + spLine > 255) {
            spLine = 255 - sp;
        }
    } else {
        spLine -= diff;
        spLine = spLine > rows - 1 ? rows - 1 : spLine < 0 ? 0 : spLine;
    }
    lastSp = sp;
    return true;
}

ListContents programContents(const DisassemblyView& view, const CodeNames& names) {
    ListContents c;
    for (int i = 0; i < view.count(); ++i) {
        const DisasmLine& line = view.line(i);
        std::string text = line.text;
        // A target's name replaces the address only when the text ends with that address as four
        // hex digits plus H.
        auto name = line.hasTarget ? names.find(line.target) : names.end();
        if (name != names.end()) {
            std::string address = hex4(line.target) + "H";
            if (text.size() >= address.size() &&
                text.compare(text.size() - address.size(), address.size(), address) == 0) {
                text.replace(text.size() - address.size(), address.size(),
                             name->second + " (" + address + ")");
            }
        }
        c.items.push_back(std::move(text));
    }
    c.selected = view.current();
    return c;
}

ListContents ramContents(const std::array<std::uint8_t, 128>& ram, std::uint8_t psw,
                         const RamChanges& changed) {
    ListContents c;
    bool anyChanged = false;
    for (unsigned r = 0; r < 16; ++r) {
        std::string row = hex2(8 * r) + ":";
        std::uint8_t rowChanged = 0;
        for (unsigned j = 0; j < 8; ++j) {
            row += " " + hex2(ram[8 * r + j]);
            // Row r holds bytes 8r to 8r+7, and bit j of the row's mask marks byte 8r+j.
            if (changed[8 * r + j]) {
                rowChanged = static_cast<std::uint8_t>(rowChanged | 1U << j);
            }
        }
        c.items.push_back(row);
        c.changed.push_back(rowChanged);
        anyChanged = anyChanged || rowChanged != 0;
    }
    // With nothing changed, changed stays empty, as ListContents documents.
    if (!anyChanged) {
        c.changed.clear();
    }
    // The bank number from PSW bits 3-4 is also the row of that bank's registers: PSW 10H selects
    // row 2, 10H-17H.
    c.selected = (psw >> 3) & 3;
    return c;
}

ListContents stackContents(const StackWindow& window, int sp,
                           const std::array<std::uint8_t, 128>& ram, const RamChanges& changed) {
    ListContents c;
    bool anyChanged = false;
    for (int i = 0; i < window.rows; ++i) {
        int a = sp + window.spLine - i;
        std::string line = i == window.spLine ? "> " : "  ";
        line += hex2(static_cast<unsigned>(a)) + ":";
        // The four bytes above SP belong to the monitor's step handler.
        bool masked = a < 0 || a >= 0x80 || (a > sp && a <= sp + 4);
        // Addresses outside 00H-7FH are masked as well, so ram is read only within its 128 bytes.
        line += masked ? "XX" : hex2(ram[static_cast<std::size_t>(a)]);
        c.items.push_back(line);
        bool lineChanged = !masked && changed[static_cast<std::size_t>(a)];
        c.changed.push_back(lineChanged ? 1 : 0);
        anyChanged = anyChanged || lineChanged;
    }
    if (!anyChanged) {
        c.changed.clear();
    }
    c.selected = window.spLine;
    return c;
}

std::vector<std::string> externalRows(std::uint16_t from, const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t ROW = 16;
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < bytes.size(); row += ROW) {
        char text[8];
        // The address wraps past FFFFH.
        std::snprintf(text, sizeof text, "%4.4zX:", (from + row) & 0xFFFF);
        std::string line = text;
        std::string chars;
        for (std::size_t i = row; i < std::min(bytes.size(), row + ROW); ++i) {
            line += " " + hex2(bytes[i]);
            unsigned char c = bytes[i];
            chars += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        }
        // Pads the hex part to 56 columns: 5 for the address, 3 for each of 16 bytes, and a
        // 3-space gap. A short last row's characters then line up with the rows above.
        line.resize(5 + 3 * ROW + 3, ' ');
        rows.push_back(line + chars);
    }
    return rows;
}

const std::string& RegisterTexts::operator[](const std::string& name) const {
    // An unknown name gets a shared empty string, so the caller never receives a dangling
    // reference.
    static const std::string none;
    for (const auto& [label, value] : values) {
        if (label == name) {
            return value;
        }
    }
    return none;
}

void RegisterTexts::markChangesSince(const RegisterTexts& before) {
    for (const auto& [name, value] : values) {
        // A name missing from before reads as empty there, so any box that before lacks and that
        // has text now is marked.
        if (before[name] != value) {
            changed.insert(name);
        }
    }
}

RegisterTexts registerContents(const TarnikRS& link) {
    RegisterTexts t;
    const auto& r = link.registers;
    const std::pair<const char*, int> sfrs[] = {
        {"ACC", REG_ACC},   {"B", REG_B},       {"DPH", REG_DPH},   {"DPL", REG_DPL},
        {"P1", REG_P1},     {"P2", REG_P2},     {"P3", REG_P3},     {"SP", REG_SP},
        {"IE", REG_IE},     {"IP", REG_IP},     {"TH0", REG_TH0},   {"TL0", REG_TL0},
        {"TMOD", REG_TMOD}, {"TCON", REG_TCON}, {"PCON", REG_PCON},
    };
    for (const auto& [name, index] : sfrs) {
        t.values.emplace_back(name, hex2(r[static_cast<std::size_t>(index)]));
    }
    std::uint8_t psw = r[REG_PSW];
    for (int n = 0; n < 8; ++n) {
        // R0-R7 are read from the RAM bank PSW selects: PSW 91H gives 10H-17H.
        t.values.emplace_back("R" + std::to_string(n),
                              hex2(link.ram[static_cast<std::size_t>((psw & 0x18) + n)]));
    }
    char pc[8];
    std::snprintf(pc, sizeof pc, "%4.4X", link.pc);
    t.values.emplace_back("PC", pc);
    for (int n = 0; n < 8; ++n) {
        // Bit 7-n for label n: PSW 91H shows CY 1, RS1 1 and P 1.
        t.values.emplace_back(pswBits[n], ((psw >> (7 - n)) & 1) != 0 ? "1" : "0");
    }
    return t;
}

} // namespace tarnik
