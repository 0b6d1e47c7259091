/*
 * Keeps the student's breakpoints sorted by address, refusing monitor addresses, the monitor's
 * vector jumps and anything past MOST. arrivalPoints gathers the addresses the program may reach
 * other than by falling through: four vectors, plus labels and branch targets taken from the
 * listing, or, without one, from decoding the loaded bytes in sequence. unsafeTrap tests each
 * slot's 3-byte trap against the other slots, the PC and those arrival points, so a run can either
 * plant traps or be traced.
 */
#include "breakpoints.h"

#include "common/texts.h"
#include "debugger/disasm/disassembler.h"

#include <algorithm>
#include <cstdio>

namespace tarnik {

namespace {

constexpr std::uint16_t MONITOR_PAGE = 0x7F00;
// Bytes an LCALL trap overwrites; unsafeTrap checks offsets 1 and 2 past each slot.
constexpr int TRAP_LENGTH = 3;

// The monitor's jumps at the INT0 and serial vectors, which it writes itself.
bool onMonitorVector(std::uint16_t address) {
    return (address >= 0x0003 && address <= 0x0005) || (address >= 0x0023 && address <= 0x0025);
}

} // namespace

std::string Breakpoints::add(std::uint16_t address, int fileLine) {
    // A duplicate answers the same empty text as a success, so setting one twice is not an error.
    if (has(address)) {
        return "";
    }
    if (address >= MONITOR_PAGE) {
        return say("A breakpoint goes in your program, below 7F00H: %1H is the monitor's.",
                   {hex4(address)});
    }
    if (onMonitorVector(address)) {
        return say("0003H-0005H and 0023H-0025H hold the monitor's own jumps: no breakpoint "
                   "there.");
    }
    // Checked after the address rules, so a full list still explains a monitor address as such.
    if (list_.size() >= MOST) {
        return say("16 breakpoints are set, as many as the monitor takes: delete one first.");
    }
    Breakpoint b;
    b.address = address;
    b.fileLine = fileLine;
    // lower_bound keeps list_ sorted by address, as all() promises; duplicates were already turned
    // away above.
    list_.insert(
        std::lower_bound(list_.begin(), list_.end(), address,
                         [](const Breakpoint& x, std::uint16_t a) { return x.address < a; }),
        b);
    return "";
}

bool Breakpoints::remove(std::uint16_t address) {
    auto at = std::find_if(list_.begin(), list_.end(),
                           [address](const Breakpoint& b) { return b.address == address; });
    if (at == list_.end()) {
        return false;
    }
    list_.erase(at);
    return true;
}

bool Breakpoints::enable(std::uint16_t address, bool enabled) {
    for (Breakpoint& b : list_) {
        if (b.address == address) {
            b.enabled = enabled;
            return true;
        }
    }
    return false;
}

bool Breakpoints::has(std::uint16_t address) const {
    return std::any_of(list_.begin(), list_.end(),
                       [address](const Breakpoint& b) { return b.address == address; });
}

bool Breakpoints::enabledAt(std::uint16_t address) const {
    return std::any_of(list_.begin(), list_.end(), [address](const Breakpoint& b) {
        return b.address == address && b.enabled;
    });
}

std::vector<std::uint16_t> Breakpoints::enabledAddresses() const {
    std::vector<std::uint16_t> out;
    for (const Breakpoint& b : list_) {
        if (b.enabled) {
            out.push_back(b.address);
        }
    }
    return out;
}

namespace {

// Where the instruction decoded jumps or calls to, when its target is in its bytes.
std::optional<std::uint16_t> branchTarget(const DecodedInstr& d) {
    std::uint8_t op = static_cast<std::uint8_t>(d.opcode);
    // Every opcode with low nibble 1, such as 01H, 11H or 0E1H, carries an 11-bit page address.
    if ((op & 0x0F) == 0x01) {
        return pageTarget(d); // AJMP, ACALL
    }
    if (op == 0x02 || op == 0x12) {
        return longTarget(d); // LJMP, LCALL
    }
    // SJMP, the carry, accumulator and bit jumps, DJNZ and CJNE: the target is an offset from the
    // next instruction.
    bool relative = op == 0x80 || op == 0x40 || op == 0x50 || op == 0x60 || op == 0x70 ||
                    op == 0x10 || op == 0x20 || op == 0x30 || op == 0xD5 ||
                    (op >= 0xB4 && op <= 0xBF) || (op >= 0xD8 && op <= 0xDF);
    if (relative) {
        return relativeTarget(d);
    }
    return std::nullopt;
}

} // namespace

std::set<std::uint16_t> arrivalPoints(const ProgramImage& program, const SourceListing& listing) {
    // Reset and the 000BH, 0013H and 001BH vectors; 0003H and 0023H hold the monitor's jumps,
    // which add refuses anyway.
    std::set<std::uint16_t> points = {0x0000, 0x000B, 0x0013, 0x001B};
    auto decode = [&program](std::uint16_t address) {
        DecodedInstr d;
        d.address = address;
        // Bytes past the image read as 0FFH, so a 3-byte decode at its end stays in bounds.
        auto byte = [&program](unsigned a) { return a < IMAGE_SIZE ? program.bytes[a] : 0xFF; };
        d.opcode = byte(address);
        d.length = opcodeTable()[d.opcode]->length;
        d.byte1 = byte(address + 1U);
        d.byte2 = byte(address + 2U);
        return d;
    };
    if (!listing.empty()) {
        for (std::size_t i = 0; i < listing.lines().size(); ++i) {
            const SourceLine& line = listing.lines()[i];
            if (listing.hasLabel(i)) {
                points.insert(line.address);
            }
            if (listing.isCode(i)) {
                if (auto target = branchTarget(decode(line.address))) {
                    points.insert(*target);
                }
            }
        }
        return points;
    }
    // Without a listing: the loaded bytes read as code, one instruction after the other.
    for (unsigned a = 0; a < IMAGE_SIZE;) {
        // Unfilled bytes are passed one at a time, so decoding starts afresh at each loaded run of
        // bytes.
        if (!program.filled[a]) {
            ++a;
            continue;
        }
        DecodedInstr d = decode(static_cast<std::uint16_t>(a));
        if (auto target = branchTarget(d)) {
            points.insert(*target);
        }
        // Stepping by the length keeps operands from being read as opcodes: an LJMP at 0100H puts
        // the next decode at 0103H.
        a += d.length;
    }
    return points;
}

std::optional<UnsafeTrap> unsafeTrap(const std::vector<std::uint16_t>& slots, std::uint16_t pc,
                                     const std::set<std::uint16_t>& arrivals) {
    for (std::uint16_t slot : slots) {
        if (slot >= MONITOR_PAGE) {
            continue; // the monitor traces to these itself
        }
        // Slot 0104H covers 0105H and 0106H; with 0106H an arrival point the answer is {0104H,
        // 0106H}, while slot 0103H reaches only 0105H and passes.
        for (int i = 1; i < TRAP_LENGTH; ++i) {
            auto covered = static_cast<std::uint16_t>(slot + i);
            bool otherSlot = std::find(slots.begin(), slots.end(), covered) != slots.end();
            // A trap straddling into the monitor's page fails too: 7EFEH would cover 7F00H.
            if (covered >= MONITOR_PAGE || otherSlot || covered == pc ||
                arrivals.count(covered) != 0) {
                return UnsafeTrap{slot, covered};
            }
        }
    }
    return std::nullopt;
}

} // namespace tarnik
