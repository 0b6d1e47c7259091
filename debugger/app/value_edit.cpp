/*
 * Turns a typed name and value into a plan: internal RAM or SFR writes, or a new PC, or a refusal.
 * planWrites resolves the name in order: DPTR or PC, then a PSW flag, then R0-R7, then a named
 * SFR, and last a RAM address. In SFRs the monitor relies on, it forces the kept bits and notes
 * that change. planValue then applies the plan's PSW and SP writes. It refuses the plan if the
 * monitor's four bytes above SP would land on a register bank the monitor works with.
 */
#include "value_edit.h"

#include "common/texts.h"
#include "debugger/app/typed_number.h"
#include "debugger/disasm/disassembler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tarnik {

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

constexpr std::uint8_t ACC = 0xE0;
constexpr std::uint8_t PSW = 0xD0;
constexpr std::uint8_t SP = 0x81;
constexpr std::uint8_t DPL = 0x82;
constexpr std::uint8_t DPH = 0x83;
constexpr std::uint8_t PCON = 0x87;
// Any PC at or above this is refused below as the monitor's.
constexpr long MONITOR_PAGE = 0x7F00;

// The bits of the SFRs that the monitor lives by, kept as it keeps them (the monitor's W does
// the same): the value's bits that survive, the bits set, and why.
struct Kept {
    std::uint8_t sfr;
    std::uint8_t keep;
    std::uint8_t set;
    const char* why;
};
// Each byte written to one of these SFRs becomes (byte & keep) | set, so IE written as 00H becomes
// 81H.
const Kept KEPT[] = {
    {0xA8, 0xFF, 0x81, keyText("EA and EX0 stay on: the monitor steps your program through INT0")},
    {0xB8, 0xFF, 0x11, keyText("PX0 and PS stay on: the monitor's stepping and Stop need them")},
    {0x88, 0xFE, 0x40,
     keyText("IT0 stays 0 and TR1 on: the monitor steps by INT0's level, and timer 1 clocks the "
             "line to the PC")},
    {0x89, 0x0F, 0x20,
     keyText("the upper half of TMOD stays 20H: timer 1 clocks the line to the PC")},
    {0x87, 0xFF, 0x80, keyText("SMOD stays on: it doubles the line's speed")},
    {0xB0, 0xFF, 0x07, keyText("P3.0-P3.2 stay 1: RXD, TXD and INT0 are the monitor's")},
};
// The SFRs that carry the line: none of them can be written.
const std::uint8_t LINE_SFRS[] = {0x98, 0x99, 0x8B, 0x8D};

// Indexed by bit number: bit 0 is P and bit 7 is CY, the reverse of the order in views.cpp's
// pswBits.
const char* const PSW_BITS[8] = {"P", "F1", "OV", "RS0", "RS1", "F0", "AC", "CY"};

// A maps straight to ACC. Any other name is searched across 80H-FFH in the disassembler's register
// table, and entries named INVALID are skipped.
std::optional<std::uint8_t> sfrNamed(const std::string& name) {
    if (name == "A") {
        return ACC;
    }
    for (unsigned a = 0x80; a <= 0xFF; ++a) {
        const char* n = Proc_51::directRegister(static_cast<std::uint8_t>(a)).name();
        if (n != nullptr && name == n && name != "INVALID") {
            return static_cast<std::uint8_t>(a);
        }
    }
    return std::nullopt;
}

// The monitor works with the registers of a bank while it holds the program: of the bank the
// program was in when it was held, and from the next hold on of the bank it goes on in. Its
// 4 bytes above SP must lie on neither. Empty, or why SP and PSW cannot stand so.
std::string stackOnRegisters(std::uint8_t sp, std::uint8_t psw, std::uint8_t heldPsw) {
    // PSW bits 3-4 give the bank's base address: 00H, 08H, 10H or 18H.
    for (unsigned bank : {heldPsw & 0x18U, psw & 0x18U}) {
        // SP+1 to SP+4 overlap bank to bank+7 exactly when SP+4 >= bank and SP+1 <= bank+7. SP 06H
        // and bank 08H collide, since 0AH reaches 08H. SP 07H with bank 00H does not.
        if (sp + 4U >= bank && sp + 1U <= bank + 7) {
            return say("with SP %1H the monitor's 4 bytes above it (%2H-%3H) would lie on R0-R7 "
                       "of bank %4 (%5H-%6H), which the monitor works with while it holds your "
                       "program",
                       {hex2(sp), hex2(sp + 1U), hex2(sp + 4U), std::to_string(bank / 8),
                        hex2(bank), hex2(bank + 7)});
        }
    }
    return "";
}

ValuePlan refused(std::string why) {
    ValuePlan plan;
    plan.refusal = std::move(why);
    return plan;
}

} // namespace

ValuePlan planValue(const std::string& name, const std::string& value, std::uint8_t psw,
                    std::uint8_t sp, std::uint8_t heldPsw) {
    // Number and range refusals come first, so the stack check only sees a plan that is otherwise
    // valid.
    ValuePlan plan = planWrites(name, value, psw, sp);
    if (!plan.refusal.empty()) {
        return plan;
    }
    // The state left by the plan is what gets checked: a flag write changes psw, and an SP write
    // changes sp.
    for (auto [address, byte] : plan.writes) {
        psw = address == PSW ? byte : psw;
        sp = address == SP ? byte : sp;
    }
    if (std::string why = stackOnRegisters(sp, psw, heldPsw); !why.empty()) {
        return refused(why);
    }
    return plan;
}

ValuePlan planWrites(const std::string& rawName, const std::string& rawValue, std::uint8_t psw,
                     std::uint8_t sp) {
    std::string name = upper(rawName);
    std::optional<long> value = typedNumber(rawValue);
    if (!value) {
        return refused(say("%1 is no number: %2", {rawValue, say(NUMBER_RULE)}));
    }
    // Reports the value against the largest it may be, and names the range as 0 or 1, 0 to FFH, or
    // 0 to FFFFH.
    auto fits = [&](long most) -> std::string {
        if (*value <= most) {
            return "";
        }
        std::string range = most == 1      ? say("0 or 1")
                            : most == 0xFF ? say("0 to FFH")
                                           : say("0 to FFFFH");
        return say("%1 does not fit in %2 (%3)", {rawValue, name, range});
    };
    ValuePlan plan;
    // 16 bits: DPTR and PC.
    if (name == "DPTR" || name == "PC") {
        if (std::string why = fits(0xFFFF); !why.empty()) {
            return refused(why);
        }
        // A value typed as 1234 gives "DPTR = 1234H (4660.)". For PC this answer is built before
        // the monitor-page check refuses it.
        plan.answer = name + " = " + hex4(static_cast<unsigned>(*value)) + "H (" +
                      std::to_string(*value) + ".)";
        if (name == "PC") {
            if (*value >= MONITOR_PAGE) {
                return refused(say("PC %1H is the monitor's (7F00H-FFFFH): your program runs "
                                   "below 7F00H",
                                   {hex4(static_cast<unsigned>(*value))}));
            }
            plan.pc = static_cast<std::uint16_t>(*value);
        } else {
            // DPTR is written as two SFR writes, the low byte to DPL first.
            plan.writes = {{DPL, static_cast<std::uint8_t>(*value & 0xFF)},
                           {DPH, static_cast<std::uint8_t>(*value >> 8)}};
        }
        return plan;
    }
    // A flag of PSW.
    for (int bit = 0; bit < 8; ++bit) {
        if (name == PSW_BITS[bit]) {
            if (std::string why = fits(1); !why.empty()) {
                return refused(why);
            }
            if (bit == 0) {
                // The 0-or-1 check runs first, so P = 2 is refused for its range before P is
                // refused for being parity.
                return refused(say("P is the parity of A and follows it: change A instead"));
            }
            auto mask = static_cast<std::uint8_t>(1U << bit);
            plan.writes = {
                {PSW, static_cast<std::uint8_t>(*value != 0 ? psw | mask : psw & ~mask)}};
            plan.answer = name + " = " + std::to_string(*value);
            return plan;
        }
    }
    // Every name left is one byte wide, so a value of 100H or more is refused before the name is
    // resolved.
    if (std::string why = fits(0xFF); !why.empty()) {
        return refused(why);
    }
    auto byte = static_cast<std::uint8_t>(*value);
    auto answer = [](const std::string& what, std::uint8_t b) {
        return what + " = " + hex2(b) + "H (" + std::to_string(b) + ".)";
    };
    // R0-R7 of the current bank.
    if (name.size() == 2 && name[0] == 'R' && name[1] >= '0' && name[1] <= '7') {
        // The register's address is the bank base plus the digit: R3 with PSW 10H is 13H.
        plan.writes = {{static_cast<std::uint8_t>((psw & 0x18) + (name[1] - '0')), byte}};
        plan.answer = answer(name, byte);
        return plan;
    }
    std::optional<std::uint8_t> address = sfrNamed(name);
    if (!address) {
        // An unknown name is read as a RAM address under the same number rule, so 30 and 30H both
        // mean 30H.
        std::optional<long> ram = typedNumber(rawName);
        if (!ram || *ram > 0x7F) {
            return refused(say("%1: no register, flag or SFR of that name, nor an address of the "
                               "internal RAM (00 to 7F)",
                               {rawName}));
        }
        auto a = static_cast<std::uint8_t>(*ram);
        // With SP 07H, addresses 08H-0BH are refused, because the monitor keeps its bytes there.
        if (a > sp && a <= sp + 4) {
            return refused(say("%1H-%2H, the 4 bytes above SP, are the monitor's while it holds "
                               "your program",
                               {hex2(sp + 1U), hex2(sp + 4U)}));
        }
        plan.writes = {{a, byte}};
        plan.answer = answer(hex2(a) + "H", byte);
        return plan;
    }
    if (std::find(std::begin(LINE_SFRS), std::end(LINE_SFRS), *address) != std::end(LINE_SFRS)) {
        return refused(say("%1 is the monitor's: the serial port and timer 1 carry the line to "
                           "the PC while your program is debugged",
                           {name}));
    }
    // Only bits 1 and 0 are refused, so PCON 80H passes here and then goes through KEPT.
    if (*address == PCON && (byte & 0x03U) != 0) {
        return refused(say("PD and IDL, PCON's bits 1 and 0, stop the processor until a reset or "
                           "an interrupt, and the monitor with it: the debugger does not set them "
                           "(your program still may)"));
    }
    // 7BH + 4 = 7FH, the last internal RAM byte, so any higher SP would push the monitor's bytes
    // past the RAM.
    if (*address == SP && byte > 0x7B) {
        return refused(say("SP stays at 7BH or below: the monitor needs the 4 bytes above it"));
    }
    for (const Kept& k : KEPT) {
        if (k.sfr == *address) {
            // TMOD written as 05H becomes 25H, and TCON written as 01H becomes 40H.
            auto kept = static_cast<std::uint8_t>((byte & k.keep) | k.set);
            if (kept != byte) {
                plan.note =
                    say("%1 is %2H, not %3H: %4.", {name, hex2(kept), hex2(byte), say(k.why)});
                // The kept byte replaces the typed one, so the answer and the write both show what
                // is actually stored.
                byte = kept;
            }
        }
    }
    plan.writes = {{*address, byte}};
    plan.answer = answer(name, byte);
    return plan;
}

} // namespace tarnik
