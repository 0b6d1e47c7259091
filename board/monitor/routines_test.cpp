// The monitor's routines as programs call them: results, the registers they keep, the stack
// they use, their timing, the display and the keys.
#include "tests/support/board_session.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace board {
namespace {

using testing::BoardSession;
using testing::CallResult;
using testing::callRoutine;
using testing::Registers;

// The entry points (the board symbols of the assembler).
enum Routine : std::uint16_t {
    WRITE_TEXT = 0x8100,
    WRITE_DATA = 0x8102,
    WRITE_HEX = 0x8104,
    WRITE_INSTR = 0x8106,
    LCD_INIT = 0x8108,
    LCD_OFF = 0x810A,
    LCD_CLR = 0x810C,
    DELAY_US = 0x810E,
    DELAY_MS = 0x8110,
    DELAY_100MS = 0x8112,
    WAIT_ENTER = 0x8114,
    WAIT_ENTER_NW = 0x8116,
    TEST_ENTER = 0x8118,
    WAIT_ENT_ESC = 0x811A,
    WAIT_KEY = 0x811C,
    GET_NUM = 0x811E,
    BCD_HEX = 0x8120,
    HEX_BCD = 0x8122,
    MUL_2_2 = 0x8124,
    MUL_3_1 = 0x8126,
    DIV_2_1 = 0x8128,
    DIV_4_2 = 0x812A,
};

// Registers with a pattern in every place, in bank 2, so that a routine that touches what it
// must keep, or uses bank 0 by address, shows.
Registers pattern() {
    Registers r;
    for (int i = 0; i < 8; ++i) {
        r.r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xA0 + i);
    }
    r.b = 0xB5;
    r.dptr = 0xD1D2;
    r.psw = 0x10;
    return r;
}

Registers with(std::initializer_list<std::pair<int, std::uint8_t>> registers, std::uint8_t a = 0) {
    Registers r = pattern();
    for (auto [n, v] : registers) {
        r.r[static_cast<std::size_t>(n)] = v;
    }
    r.a = a;
    return r;
}

constexpr int R_A = -1, R_B = -2, R_C = -3; // results that are not R0-R7

struct Result {
    int where; // 0-7 for R0-R7, or R_A, R_B, R_C
    int value;
};

struct ArithmeticCase {
    const char* name;
    Routine routine;
    Registers in;
    std::vector<Result> results; // everything else of R0-R7, B and DPTR is kept
};

void expectResults(const ArithmeticCase& c, const CallResult& call) {
    ASSERT_TRUE(call.returned) << c.name;
    Registers expected = c.in;
    int carry = -1;
    for (const Result& r : c.results) {
        if (r.where >= 0) {
            expected.r[static_cast<std::size_t>(r.where)] = static_cast<std::uint8_t>(r.value);
        } else if (r.where == R_A) {
            EXPECT_EQ(call.out.a, r.value) << c.name;
        } else if (r.where == R_B) {
            expected.b = static_cast<std::uint8_t>(r.value);
        } else {
            carry = r.value;
        }
    }
    EXPECT_EQ(call.out.r, expected.r) << c.name;
    EXPECT_EQ(call.out.b, expected.b) << c.name;
    EXPECT_EQ(call.out.dptr, expected.dptr) << c.name;
    EXPECT_EQ(call.out.psw & 0x18, c.in.psw & 0x18) << c.name;
    if (carry >= 0) {
        EXPECT_EQ(call.out.carry(), carry == 1) << c.name;
    }
    EXPECT_LE(call.stackBytes, 8) << c.name;
}

TEST(Routines, Arithmetic) {
    const ArithmeticCase cases[] = {
        {"BCD_HEX 42", BCD_HEX, with({}, 0x42), {{R_A, 42}}},
        {"BCD_HEX 99", BCD_HEX, with({}, 0x99), {{R_A, 99}}},
        {"HEX_BCD 255", HEX_BCD, with({}, 255), {{R_A, 0x55}, {R_B, 2}}},
        {"HEX_BCD 7", HEX_BCD, with({}, 7), {{R_A, 0x07}, {R_B, 0}}},
        {"HEX_BCD 100", HEX_BCD, with({}, 100), {{R_A, 0x00}, {R_B, 1}}},
        {"MUL_2_2 FFFF x FFFF",
         MUL_2_2,
         with({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}}),
         {{0, 0x01}, {1, 0x00}, {2, 0xFE}, {3, 0xFF}}},
        {"MUL_2_2 1234 x 5678",
         MUL_2_2,
         with({{0, 0x34}, {1, 0x12}, {2, 0x78}, {3, 0x56}}),
         {{0, 0x60}, {1, 0x00}, {2, 0x26}, {3, 0x06}}},
        {"MUL_2_2 0 x 5678",
         MUL_2_2,
         with({{0, 0}, {1, 0}, {2, 0x78}, {3, 0x56}}),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"MUL_3_1 FFFFFF x FF",
         MUL_3_1,
         with({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}}, 0xFF),
         {{0, 0x01}, {1, 0xFF}, {2, 0xFF}, {3, 0xFE}}},
        {"MUL_3_1 123456 x 10",
         MUL_3_1,
         with({{0, 0x56}, {1, 0x34}, {2, 0x12}}, 0x10),
         {{0, 0x60}, {1, 0x45}, {2, 0x23}, {3, 0x01}}},
        {"DIV_2_1 FFFF / 10",
         DIV_2_1,
         with({{0, 0xFF}, {1, 0xFF}}, 0x10),
         {{0, 0xFF}, {1, 0x0F}, {R_A, 0x0F}, {R_C, 0}}},
        {"DIV_2_1 1000 / 7",
         DIV_2_1,
         with({{0, 0xE8}, {1, 0x03}}, 7),
         {{0, 142}, {1, 0}, {R_A, 6}, {R_C, 0}}},
        {"DIV_2_1 5 / 10",
         DIV_2_1,
         with({{0, 5}, {1, 0}}, 10),
         {{0, 0}, {1, 0}, {R_A, 5}, {R_C, 0}}},
        {"DIV_2_1 FFFF / FF",
         DIV_2_1,
         with({{0, 0xFF}, {1, 0xFF}}, 0xFF),
         {{0, 0x01}, {1, 0x01}, {R_A, 0}, {R_C, 0}}},
        {"DIV_2_1 by 0", DIV_2_1, with({{0, 0x34}, {1, 0x12}}, 0), {{R_C, 1}}},
        {"DIV_4_2 FFFFFFFF / FFFF",
         DIV_4_2,
         with({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}}),
         {{0, 0x01}, {1, 0x00}, {2, 0x01}, {3, 0x00}, {4, 0}, {5, 0}, {R_C, 0}}},
        {"DIV_4_2 123456789 / 1000",
         DIV_4_2,
         with({{0, 0x15}, {1, 0xCD}, {2, 0x5B}, {3, 0x07}, {4, 0xE8}, {5, 0x03}}),
         {{0, 0x40}, {1, 0xE2}, {2, 0x01}, {3, 0x00}, {4, 0x15}, {5, 0x03}, {R_C, 0}}},
        {"DIV_4_2 80000000 / 8001",
         DIV_4_2,
         with({{0, 0}, {1, 0}, {2, 0}, {3, 0x80}, {4, 0x01}, {5, 0x80}}),
         {{0, 0xFE}, {1, 0xFF}, {2, 0}, {3, 0}, {4, 0x02}, {5, 0x00}, {R_C, 0}}},
        {"DIV_4_2 by 0", DIV_4_2, with({{0, 1}, {1, 2}, {4, 0}, {5, 0}}), {{R_C, 1}}},
    };
    BoardSession s;
    for (const auto& c : cases) {
        expectResults(c, callRoutine(s, c.routine, c.in));
    }
}

// Cycles from the LCALL to the instruction after it, against the time asked for.
TEST(Routines, DelaysKeepTheirTime) {
    struct Case {
        Routine routine;
        int n; // 0 means 256
        double unitUs;
        double tolerance;
        double callUs; // what the call itself may add
    };
    const Case cases[] = {
        {DELAY_US, 1, 10, 0.10, 8},      {DELAY_US, 10, 10, 0.10, 8},
        {DELAY_US, 100, 10, 0.10, 8},    {DELAY_US, 0, 10, 0.10, 8},
        {DELAY_MS, 1, 1000, 0.005, 0},   {DELAY_MS, 2, 1000, 0.005, 0},
        {DELAY_MS, 10, 1000, 0.005, 0},  {DELAY_MS, 0, 1000, 0.005, 0},
        {DELAY_100MS, 1, 1e5, 0.005, 0}, {DELAY_100MS, 3, 1e5, 0.005, 0},
    };
    BoardSession s;
    for (const auto& c : cases) {
        Registers in = pattern();
        in.a = static_cast<std::uint8_t>(c.n);
        int n = c.n == 0 ? 256 : c.n;
        CallResult call = callRoutine(s, c.routine, in, {}, n * c.unitUs / 1000 * 2 + 10);
        ASSERT_TRUE(call.returned) << c.routine << " " << n;
        double us = static_cast<double>(call.cycles) * 1e6 / CYCLES_PER_SECOND;
        double want = n * c.unitUs;
        EXPECT_LE(std::fabs(us - want), want * c.tolerance + c.callUs)
            << c.routine << " " << n << ": " << us << " us";
        EXPECT_EQ(call.out.r, in.r);
        EXPECT_EQ(call.out.b, in.b);
        EXPECT_EQ(call.out.dptr, in.dptr);
        EXPECT_LE(call.stackBytes, 8);
    }
}

// A program at 6000H: a text ended by 00H.
void putText(BoardSession& s, std::uint16_t at, const std::string& text) {
    s.board.loadRam(at, reinterpret_cast<const std::uint8_t*>(text.c_str()), text.size() + 1);
}

TEST(Routines, TheDisplay) {
    BoardSession s;
    auto call = [&s](Routine routine, std::uint8_t a = 0, std::uint16_t dptr = 0xD1D2) {
        Registers in = pattern();
        in.a = a;
        in.dptr = dptr;
        CallResult c = callRoutine(s, routine, in);
        EXPECT_TRUE(c.returned) << routine;
        EXPECT_EQ(c.out.r, in.r) << routine;
        EXPECT_EQ(c.out.b, in.b) << routine;
        if (routine != WRITE_TEXT) {
            EXPECT_EQ(c.out.dptr, in.dptr) << routine;
        }
        EXPECT_LE(c.stackBytes, 8) << routine;
        return c;
    };
    const LcdController& lcd = s.board.lcd();
    call(LCD_INIT);
    EXPECT_TRUE(lcd.displayOn());
    EXPECT_FALSE(lcd.cursorOn());
    putText(s, 0x6000, "HELLO, 8051!");
    CallResult text = call(WRITE_TEXT, 0, 0x6000);
    EXPECT_EQ(text.out.dptr, 0x6000 + 13); // after the 00H
    call(WRITE_INSTR, 0xC0);               // line 2
    call(WRITE_HEX, 0x3C);
    call(WRITE_DATA, '!');
    EXPECT_EQ(lcd.shownText(0), "HELLO, 8051!    ");
    EXPECT_EQ(lcd.shownText(1), "3C!             ");
    call(LCD_OFF);
    EXPECT_FALSE(lcd.displayOn());
    EXPECT_EQ(lcd.shownCode(0, 0), 'H'); // kept while off
    call(WRITE_INSTR, 0x0C);
    call(LCD_CLR);
    EXPECT_EQ(lcd.shownText(0), std::string(16, ' '));
    int line = -1;
    int column = -1;
    EXPECT_TRUE(lcd.cursorPlace(line, column));
    EXPECT_EQ(line * 16 + column, 0);
}

TEST(Routines, TheKeys) {
    struct Case {
        const char* name;
        Routine routine;
        std::vector<testing::KeyEvent> keys;
        bool returns;
        int a;        // -1: not looked at
        int carry;    // -1: not looked at
        double minMs; // returns no earlier
    };
    const Case cases[] = {
        {"WAIT_KEY", WAIT_KEY, {{5, "7", true}, {100, "7", false}}, true, '7', -1, 100},
        {"WAIT_KEY ESC", WAIT_KEY, {{5, "esc", true}, {50, "esc", false}}, true, 0x1B, -1, 50},
        {"WAIT_KEY D", WAIT_KEY, {{5, "D", true}, {50, "D", false}}, true, 'D', -1, 50},
        {"WAIT_ENTER after another key",
         WAIT_ENTER,
         {{5, "1", true}, {40, "1", false}, {80, "ENT", true}, {150, "ENT", false}},
         true,
         -1,
         -1,
         150},
        {"WAIT_ENTER_NW", WAIT_ENTER_NW, {{5, "ENT", true}}, true, -1, -1, 5},
        {"WAIT_ENT_ESC ENTER",
         WAIT_ENT_ESC,
         {{5, "ENT", true}, {60, "ENT", false}},
         true,
         -1,
         0,
         60},
        {"WAIT_ENT_ESC ESC",
         WAIT_ENT_ESC,
         {{5, "2", true}, {30, "2", false}, {60, "ESC", true}, {90, "ESC", false}},
         true,
         -1,
         1,
         90},
        {"TEST_ENTER up", TEST_ENTER, {}, true, -1, 0, 0},
        {"TEST_ENTER down", TEST_ENTER, {{0, "ENT", true}}, true, -1, 1, 0},
        {"WAIT_KEY without a key", WAIT_KEY, {}, false, -1, -1, 0},
    };
    for (const auto& c : cases) {
        BoardSession s;
        Registers in = pattern();
        CallResult call = callRoutine(s, c.routine, in, c.keys, 400);
        EXPECT_EQ(call.returned, c.returns) << c.name;
        if (!c.returns) {
            continue;
        }
        if (c.a >= 0) {
            EXPECT_EQ(call.out.a, c.a) << c.name;
        }
        if (c.carry >= 0) {
            EXPECT_EQ(call.out.carry(), c.carry == 1) << c.name;
        }
        EXPECT_GE(static_cast<double>(call.cycles) * 1000 / CYCLES_PER_SECOND, c.minMs) << c.name;
        EXPECT_EQ(call.out.r, in.r) << c.name;
        EXPECT_EQ(call.out.b, in.b) << c.name;
        EXPECT_EQ(call.out.dptr, in.dptr) << c.name;
        EXPECT_LE(call.stackBytes, 8) << c.name;
    }
}

std::vector<testing::KeyEvent> typed(const std::vector<const char*>& keys) {
    std::vector<testing::KeyEvent> events;
    double t = 5;
    for (const char* k : keys) {
        events.push_back({t, k, true});
        events.push_back({t + 40, k, false});
        t += 80;
    }
    return events;
}

TEST(Routines, GetNum) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        int value;
        int carry;
        const char* echo;
    };
    const Case cases[] = {
        {"123", {"1", "2", "3", "ENT"}, 123, 0, "123"},
        {"nothing", {"ENT"}, 0, 0, ""},
        {"letters are no digits", {"4", "A", "2", "ENT"}, 42, 0, "42"},
        {"at most five digits", {"1", "2", "3", "4", "5", "6", "ENT"}, 12345, 0, "12345"},
        {"above 65535: the low 16 bits",
         {"7", "0", "0", "0", "0", "ENT"},
         70000 - 65536,
         0,
         "70000"},
        {"ESC", {"9", "ESC"}, 0, 1, "9"},
    };
    for (const auto& c : cases) {
        BoardSession s;
        Registers init = pattern();
        callRoutine(s, LCD_INIT, init);
        Registers in = pattern();
        CallResult call = callRoutine(s, GET_NUM, in, typed(c.keys), 2000);
        ASSERT_TRUE(call.returned) << c.name;
        EXPECT_EQ(call.out.r[0] | call.out.r[1] << 8, c.value) << c.name;
        EXPECT_EQ(call.out.carry(), c.carry == 1) << c.name;
        std::string echo = c.echo;
        EXPECT_EQ(s.board.lcd().shownText(0), echo + std::string(16 - echo.size(), ' ')) << c.name;
        for (int i = 2; i < 8; ++i) {
            EXPECT_EQ(call.out.r[static_cast<std::size_t>(i)], in.r[static_cast<std::size_t>(i)])
                << c.name;
        }
        EXPECT_EQ(call.out.b, in.b) << c.name;
        EXPECT_EQ(call.out.dptr, in.dptr) << c.name;
        EXPECT_LE(call.stackBytes, 8) << c.name;
    }
}

} // namespace
} // namespace board
