// The HD44780 model: its instructions, the address counter, shifting, CGRAM, and the busy
// time that loses what is written too early.
#include "lcd_controller.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace board {
namespace {

constexpr double CYCLES_PER_US = 0.9216;

// Feeds an LCD instructions and characters, each once the one before is done.
class Lcd {
public:
    Lcd() : lcd(CYCLES_PER_US) { now = 20000; } // past the 10 ms of the power-on reset
    void instruction(std::uint8_t i) {
        lcd.writeInstruction(i, now);
        now += 2000;
    }
    void text(const std::string& t) {
        for (char c : t) {
            lcd.writeData(static_cast<std::uint8_t>(c), now);
            now += 40;
        }
    }
    LcdController lcd;
    std::uint64_t now;
};

TEST(LcdController, PowerOnIsBusyThenOneLineAndOff) {
    LcdController lcd(CYCLES_PER_US);
    EXPECT_EQ(lcd.readStatus(0) & 0x80, 0x80);
    EXPECT_EQ(lcd.readStatus(9300) & 0x80, 0x00); // 10 ms
    EXPECT_FALSE(lcd.displayOn());
    EXPECT_EQ(lcd.shownText(0), std::string(16, ' '));
}

TEST(LcdController, WritesGoWhereTheAddressCounterPoints) {
    Lcd l;
    l.instruction(0x38); // two lines
    l.instruction(0x0C);
    l.instruction(0x06);
    l.text("HELLO");
    EXPECT_EQ(l.lcd.readStatus(l.now), 0x05);
    l.instruction(0xC0);
    l.text("8051");
    EXPECT_EQ(l.lcd.shownText(0), "HELLO           ");
    EXPECT_EQ(l.lcd.shownText(1), "8051            ");
    // Past column 40 of line 1 the counter goes on at line 2.
    l.instruction(0x80 + 39);
    l.text("xy");
    EXPECT_EQ(l.lcd.shownCode(1, 0), 'y');
    // Decrementing entry mode writes leftwards.
    l.instruction(0x04);
    l.instruction(0x80 + 10);
    l.text("ab");
    EXPECT_EQ(l.lcd.shownCode(0, 10), 'a');
    EXPECT_EQ(l.lcd.shownCode(0, 9), 'b');
    // Reading data back, and the counter moving on.
    l.instruction(0x06);
    l.instruction(0x80);
    EXPECT_EQ(l.lcd.readData(l.now), 'H');
    l.now += 40;
    EXPECT_EQ(l.lcd.readData(l.now), 'E');
}

TEST(LcdController, ClearHomeShiftAndTheCursor) {
    Lcd l;
    l.instruction(0x38);
    l.instruction(0x0F); // display, cursor and blink on
    l.instruction(0x06);
    l.text("ABC");
    EXPECT_TRUE(l.lcd.cursorOn());
    EXPECT_TRUE(l.lcd.blinkOn());
    int line = 0;
    int column = 0;
    ASSERT_TRUE(l.lcd.cursorPlace(line, column));
    EXPECT_EQ(column, 3);
    l.instruction(0x18); // the display shifts left: the text moves left
    EXPECT_EQ(l.lcd.shownText(0).substr(0, 3), "BC ");
    l.instruction(0x1C); // and back
    EXPECT_EQ(l.lcd.shownText(0).substr(0, 3), "ABC");
    l.instruction(0x10); // the cursor moves left
    ASSERT_TRUE(l.lcd.cursorPlace(line, column));
    EXPECT_EQ(column, 2);
    l.instruction(0x08); // display off: blank, the text kept
    EXPECT_EQ(l.lcd.shownText(0), std::string(16, ' '));
    EXPECT_EQ(l.lcd.shownCode(0, 0), 'A');
    l.instruction(0x0C);
    l.instruction(0x02); // home
    ASSERT_TRUE(l.lcd.cursorPlace(line, column));
    EXPECT_EQ(column, 0);
    l.instruction(0x01); // clear
    EXPECT_EQ(l.lcd.shownText(0), std::string(16, ' '));
    // Entry mode with shift: the text moves under a cursor that stays.
    l.instruction(0x07);
    l.instruction(0x80 + 16);
    l.text("Z");
    EXPECT_EQ(l.lcd.shownCode(0, 15), 'Z');
}

TEST(LcdController, WhatIsWrittenWhileBusyIsLost) {
    Lcd l;
    l.instruction(0x38);
    l.instruction(0x0C);
    l.instruction(0x01);                      // clear: 1.52 ms
    l.lcd.writeData('A', l.now);              // l.now is 2000 cycles on: done
    l.lcd.writeData('B', l.now + 10);         // 37 us not yet over: lost
    l.lcd.writeInstruction(0x01, l.now + 20); // lost too
    // The counter shows its move t_ADD (5.6 us) after the busy flag clears at 37 us.
    EXPECT_EQ(l.lcd.readStatus(l.now + 10), 0x80);
    EXPECT_EQ(l.lcd.readStatus(l.now + 36), 0x00);
    EXPECT_EQ(l.lcd.readStatus(l.now + 40), 0x01);
    EXPECT_EQ(l.lcd.shownText(0), "A               ");
}

// The busy flag either side of each execution time: 1.52 ms for clear and home, 37 us for
// every other instruction and for data.
TEST(LcdController, BusyTimesOfClearHomeAndTheRest) {
    struct Case {
        const char* what;
        int instruction; // -1: a data write
        double busyAtUs;
        double freeAtUs;
    };
    const Case cases[] = {
        {"clear", 0x01, 1400, 1600},
        {"home", 0x02, 1400, 1600},
        {"entry mode", 0x06, 30, 45},
        {"display on", 0x0C, 30, 45},
        {"cursor shift", 0x14, 30, 45},
        {"function set", 0x38, 30, 45},
        {"CGRAM address", 0x40, 30, 45},
        {"DDRAM address", 0x80, 30, 45},
        {"data", -1, 30, 45},
    };
    auto at = [](std::uint64_t from, double us) {
        return from + static_cast<std::uint64_t>(us * CYCLES_PER_US + 0.5);
    };
    for (const Case& c : cases) {
        Lcd l;
        l.instruction(0x38);
        if (c.instruction < 0) {
            l.lcd.writeData('A', l.now);
        } else {
            l.lcd.writeInstruction(static_cast<std::uint8_t>(c.instruction), l.now);
        }
        EXPECT_EQ(l.lcd.readStatus(at(l.now, c.busyAtUs)) & 0x80, 0x80) << c.what;
        EXPECT_EQ(l.lcd.readStatus(at(l.now, c.freeAtUs)) & 0x80, 0x00) << c.what;
    }
}

TEST(LcdController, CgramAndTheCharactersWithoutAnAsciiLookAlike) {
    Lcd l;
    l.instruction(0x38);
    l.instruction(0x0C);
    l.instruction(0x40 + 8); // CGRAM character 1
    const std::uint8_t rows[8] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0xFF};
    for (std::uint8_t r : rows) {
        l.lcd.writeData(r, l.now);
        l.now += 40;
    }
    auto shape = l.lcd.cgramCharacter(1);
    EXPECT_EQ(shape[0], 0x1F);
    EXPECT_EQ(shape[7], 0x1F); // five dots a row
    // As text, the nearest Unicode character of ROM A00: what tarnik-board --lcd prints and
    // what a grader's test names.
    l.instruction(0x80);
    l.text(std::string("\x01\\~\x7F\x12\x80\xA1\xB1\xDD\xDE\xDF\xE4\xF4\xFC\xFD\xFF", 16));
    EXPECT_EQ(l.lcd.shownText(0), "\u25A1\u00A5\u2192\u2190  ｡ｱﾝﾞ°μΩ円÷█");
}

// What a program reads back, as the data sheet has it. CGRAM keeps all 8 bits of a byte (only
// the low 5 are drawn). A data read gives the data register, which an address set fills and
// every read fills again from the next address; a write does not, so the first read after a
// write, or after an instruction other than an address set, gives what the register held.
TEST(LcdController, ReadsAsTheDataSheetHasThem) {
    enum Kind { Instruction, Data, Read };
    struct Access {
        Kind kind;
        std::uint8_t value; // written, or the read's answer
    };
    struct Case {
        const char* what;
        std::vector<Access> accesses;
    };
    const Case cases[] = {
        {"CGRAM keeps FFH, E0H and 15H",
         {{Instruction, 0x40},
          {Data, 0xFF},
          {Data, 0xE0},
          {Data, 0x15},
          {Instruction, 0x40},
          {Read, 0xFF},
          {Read, 0xE0},
          {Read, 0x15}}},
        {"an address set, then reads",
         {{Instruction, 0x80},
          {Data, 'A'},
          {Data, 'B'},
          {Instruction, 0x80},
          {Read, 'A'},
          {Read, 'B'}}},
        {"a read after a write gives the register's old value",
         {{Instruction, 0x80},
          {Data, 'A'},
          {Data, 'B'},
          {Instruction, 0x80},
          {Read, 'A'},
          {Data, 'X'},
          {Read, 'B'},
          {Read, 0x20}}},
        {"a cursor shift does not fill the register",
         {{Instruction, 0x80},
          {Data, 'A'},
          {Data, 'B'},
          {Instruction, 0x80},
          {Instruction, 0x14},
          {Read, 'A'},
          {Read, 0x20}}},
    };
    for (const Case& c : cases) {
        Lcd l;
        l.instruction(0x38);
        int at = 0;
        for (const Access& a : c.accesses) {
            ++at;
            if (a.kind == Instruction) {
                l.instruction(a.value);
            } else if (a.kind == Data) {
                l.lcd.writeData(a.value, l.now);
                l.now += 40;
            } else {
                EXPECT_EQ(l.lcd.readData(l.now), a.value) << c.what << ", access " << at;
                l.now += 40;
            }
        }
    }
    // Drawn: the low five bits of each row.
    Lcd l;
    l.instruction(0x40);
    l.lcd.writeData(0xFF, l.now);
    EXPECT_EQ(l.lcd.cgramCharacter(0)[0], 0x1F);
}

} // namespace
} // namespace board
