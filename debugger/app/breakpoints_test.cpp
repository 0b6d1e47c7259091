// The breakpoint list, where traps may go, and the values a student types.
#include "breakpoints.h"
#include "typed_number.h"
#include "value_edit.h"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

TEST(Breakpoints, AtMostSixteenInTheProgramsRamInOrder) {
    Breakpoints b;
    EXPECT_EQ(b.add(0x0120), "");
    EXPECT_EQ(b.add(0x0100), "");
    EXPECT_EQ(b.add(0x0120), ""); // already there
    EXPECT_EQ(b.all().size(), 2U);
    EXPECT_EQ(b.all()[0].address, 0x0100);
    EXPECT_NE(b.add(0x8110), ""); // the monitor's EPROM
    EXPECT_NE(b.add(0x7F10), ""); // its page
    EXPECT_NE(b.add(0x0004), ""); // its INT0 jump
    EXPECT_NE(b.add(0x0023), ""); // its serial jump
    for (std::uint16_t a = 0x0200; b.all().size() < Breakpoints::MOST; a += 4) {
        EXPECT_EQ(b.add(a), "");
    }
    EXPECT_NE(b.add(0x0300), "");
    EXPECT_TRUE(b.enable(0x0100, false));
    EXPECT_FALSE(b.enabledAt(0x0100));
    EXPECT_TRUE(b.has(0x0100));
    EXPECT_EQ(b.enabledAddresses().size(), Breakpoints::MOST - 1);
    EXPECT_TRUE(b.remove(0x0100));
    EXPECT_FALSE(b.remove(0x0100));
    // Set on lines, they follow them when the program is assembled again; a line without
    // code any more takes its breakpoint with it.
    Breakpoints lines;
    lines.add(0x0105, 7);
    lines.add(0x0110, 9);
    lines.add(0x0130);
    lines.enable(0x0110, false);
    lines.placeAgain([](int n) -> std::optional<std::uint16_t> {
        return n == 9 ? std::optional<std::uint16_t>(0x0112) : std::nullopt;
    });
    ASSERT_EQ(lines.all().size(), 2U);
    EXPECT_EQ(lines.all()[0].address, 0x0112);
    EXPECT_FALSE(lines.all()[0].enabled);
    EXPECT_EQ(lines.all()[1].address, 0x0130);
}

TEST(Breakpoints, ATrapCoversNoOtherSlotNoArrivalAndNotThePc) {
    const std::set<std::uint16_t> arrivals = {0x0106, 0x0120};
    struct Case {
        std::vector<std::uint16_t> slots;
        std::uint16_t pc;
        std::optional<std::uint16_t> unsafeSlot;
    };
    const Case cases[] = {
        {{0x0100, 0x0110}, 0x0000, std::nullopt},
        {{0x0100, 0x0102}, 0x0000, 0x0100}, // they would overlap
        {{0x0104}, 0x0000, 0x0104},         // it covers 0106H, where the program jumps
        {{0x0103}, 0x0000, std::nullopt},   // 0103H-0105H: clear of 0106H
        {{0x0100}, 0x0101, 0x0100},         // the program stands inside it
        {{0x011F}, 0x0000, 0x011F},
        {{0x7EFE}, 0x0000, 0x7EFE},               // it would reach the monitor's page
        {{0x8123, 0x0100}, 0x0000, std::nullopt}, // the EPROM's slots are traced anyway
    };
    for (const Case& c : cases) {
        std::optional<UnsafeTrap> unsafe = unsafeTrap(c.slots, c.pc, arrivals);
        EXPECT_EQ(unsafe.has_value(), c.unsafeSlot.has_value()) << c.slots[0];
        if (unsafe && c.unsafeSlot) {
            EXPECT_EQ(unsafe->slot, *c.unsafeSlot);
        }
    }
}

// Hexadecimal as every view shows it, with or without H or 0x; decimal with a dot; a
// character in quotes.
TEST(ValueEdit, NumbersAsTheViewsShowThem) {
    const std::pair<const char*, long> good[] = {
        {"42", 0x42}, {"2A", 42},      {"2AH", 42},       {"2ah", 42},
        {"0x2a", 42}, {"0FF", 255},    {"0FFH", 255},     {"FF", 255},
        {"42.", 42},  {"255.", 255},   {"1234H", 0x1234}, {"12D", 0x12D},
        {"'A'", 65},  {"0106", 0x106}, {"0", 0},          {"101010B", 0x101010B}};
    for (const auto& [text, value] : good) {
        EXPECT_EQ(typedNumber(text), value) << text;
    }
    for (const char* text :
         {"", "H", ".", "2G", "0x", "-1", "1.5", "2A.", "123456789", "'AB'", "FFH.", "0x.", " 1"}) {
        EXPECT_FALSE(typedNumber(text).has_value()) << text;
    }
}

TEST(ValueEdit, WhatEachNameWrites) {
    using Writes = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    struct Case {
        const char* name;
        const char* value;
        Writes writes;
        bool noted;
    };
    const std::uint8_t psw = 0x08; // bank 1
    const std::uint8_t sp = 0x30;
    const Case cases[] = {
        {"A", "2AH", {{0xE0, 0x2A}}, false},
        {"acc", "1", {{0xE0, 0x01}}, false},
        {"B", "7", {{0xF0, 0x07}}, false},
        {"R3", "10.", {{0x0B, 0x0A}}, false}, // R3 of bank 1
        {"R3", "10", {{0x0B, 0x10}}, false},
        {"30", "55", {{0x30, 0x55}}, false},
        {"DPTR", "1234H", {{0x82, 0x34}, {0x83, 0x12}}, false},
        {"SP", "40H", {{0x81, 0x40}}, false},
        {"PSW", "0", {{0xD0, 0x00}}, false},
        {"CY", "1", {{0xD0, 0x88}}, false},
        {"RS0", "0", {{0xD0, 0x00}}, false},
        {"P1", "0FH", {{0x90, 0x0F}}, false},
        {"30H", "0FFH", {{0x30, 0xFF}}, false},
        {"IE", "0", {{0xA8, 0x81}}, true},
        {"TMOD", "01H", {{0x89, 0x21}}, true},
        {"P3", "0", {{0xB0, 0x07}}, true},
        {"TCON", "10H", {{0x88, 0x50}}, true},
    };
    for (const Case& c : cases) {
        ValuePlan plan = planValue(c.name, c.value, psw, sp, psw);
        EXPECT_EQ(plan.refusal, "") << c.name;
        EXPECT_EQ(plan.writes, c.writes) << c.name;
        EXPECT_EQ(!plan.note.empty(), c.noted) << c.name;
    }
    EXPECT_EQ(planValue("PC", "0120", psw, sp, psw).pc, 0x0120);
    // Each answers with what it writes.
    EXPECT_EQ(planValue("30", "55", psw, sp, psw).answer, "30H = 55H (85.)");
    EXPECT_EQ(planValue("a", "0FF", psw, sp, psw).answer, "A = FFH (255.)");
    EXPECT_EQ(planValue("R3", "10.", psw, sp, psw).answer, "R3 = 0AH (10.)");
    EXPECT_EQ(planValue("DPTR", "1234", psw, sp, psw).answer, "DPTR = 1234H (4660.)");
    EXPECT_EQ(planValue("CY", "1", psw, sp, psw).answer, "CY = 1");
    EXPECT_EQ(planValue("IE", "0", psw, sp, psw).answer, "IE = 81H (129.)");
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, const char*>>{{"A", "100"},
                                                          {"A", "256."},
                                                          {"CY", "2"},
                                                          {"P", "1"},
                                                          {"SCON", "0"},
                                                          {"TH1", "0"},
                                                          {"SP", "7CH"},
                                                          {"31H", "0"},
                                                          {"34H", "0"},
                                                          {"80H", "0"},
                                                          {"X", "1"},
                                                          {"A", "zz"},
                                                          {"DPTR", "10000H"}}) {
        EXPECT_NE(planValue(name, value, psw, sp, psw).refusal, "") << name << " " << value;
    }
    EXPECT_EQ(planValue("35H", "1", psw, sp, psw).refusal, ""); // above the monitor's 4 bytes
    // The monitor's 4 bytes above SP never on the registers it works with: those of the bank
    // it held the program in, and of the bank the program goes on in.
    const struct {
        const char* name;
        const char* value;
        std::uint8_t psw;
        std::uint8_t held;
        bool refused;
    } stacks[] = {
        {"SP", "0", 0x00, 0x00, true},   {"SP", "6", 0x00, 0x00, true},
        {"SP", "7", 0x00, 0x00, false},  {"SP", "3", 0x08, 0x08, false},
        {"SP", "4", 0x08, 0x08, true},   {"SP", "0E", 0x08, 0x08, true},
        {"SP", "0F", 0x08, 0x08, false}, {"SP", "0", 0x08, 0x00, true},
        {"SP", "0C", 0x00, 0x08, true},  {"RS0", "1", 0x00, 0x00, false},
    };
    for (const auto& c : stacks) {
        EXPECT_EQ(!planValue(c.name, c.value, c.psw, 0x30, c.held).refusal.empty(), c.refused)
            << c.name << " " << c.value << " PSW " << int(c.psw) << " held " << int(c.held);
    }
    // A bank chosen under a low SP: its registers would lie under the monitor's bytes.
    EXPECT_NE(planValue("RS0", "1", 0x00, 0x0A, 0x00).refusal.find("R0-R7 of bank 1"),
              std::string::npos);
    EXPECT_NE(planValue("PSW", "08", 0x00, 0x0A, 0x00).refusal.find("R0-R7 of bank 1"),
              std::string::npos);
}

} // namespace
} // namespace tarnik
