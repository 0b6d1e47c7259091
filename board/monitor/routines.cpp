#include "routines.h"

#include "common/texts.h"

#include <array>

namespace board {

namespace {

constexpr MonitorRoutine ROUTINES[] = {
    {"WRITE_TEXT", 0x8100, "DPTR: a text in code memory ending with 00H",
     "the text at the cursor; DPTR points after the 00H"},
    {"WRITE_DATA", 0x8102, "A: a character", "the character at the cursor"},
    {"WRITE_HEX", 0x8104, "A", "two hexadecimal digits at the cursor"},
    {"WRITE_INSTR", 0x8106, "A: an LCD instruction",
     "sent to the LCD (80H line 1, C0H line 2, 01H clear, ...)"},
    {"LCD_INIT", 0x8108, "-", "2 lines, 5 x 8 dots, display on, cursor off, moving right, cleared"},
    {"LCD_OFF", 0x810A, "-", "display off; the text is kept"},
    {"LCD_CLR", 0x810C, "-", "display cleared, cursor home"},
    {"DELAY_US", 0x810E, "A = n (0 means 256)", "waits n x 10 us (9.77 us each, plus the call)"},
    {"DELAY_MS", 0x8110, "A = n (0 means 256)", "waits n ms (within 0.5 %)"},
    {"DELAY_100MS", 0x8112, "A = n (0 means 256)", "waits n x 100 ms (within 0.5 %)"},
    {"WAIT_ENTER", 0x8114, "-", "waits until ENT is pressed and released",
     tarnik::keyText("ENT on the board")},
    {"WAIT_ENTER_NW", 0x8116, "-", "waits until ENT is pressed (not for its release)",
     tarnik::keyText("ENT on the board")},
    {"TEST_ENTER", 0x8118, "-", "C = 1 when ENT is down now; does not wait"},
    {"WAIT_ENT_ESC", 0x811A, "-", "waits for ENT (C = 0) or ESC (C = 1), pressed and released",
     tarnik::keyText("ENT or ESC on the board")},
    {"WAIT_KEY", 0x811C, "-", "waits for any key, pressed and released; A = its code",
     tarnik::keyText("a key on the board")},
    {"GET_NUM", 0x811E, "-",
     "reads a decimal number from the keys, echoing the digits at the cursor, until ENT: R1:R0 = "
     "the number, C = 0. At most 5 digits; above 65535 the low 16 bits. ESC: C = 1, R1:R0 = 0",
     tarnik::keyText("a number typed on the board's keys and ENT")},
    {"BCD_HEX", 0x8120, "A: two BCD digits", "A = their value (42H gives 42)"},
    {"HEX_BCD", 0x8122, "A: a value",
     "B = hundreds, A = tens and units as BCD (255 gives B = 2, A = 55H)"},
    {"MUL_2_2", 0x8124, "R1:R0, R3:R2", "R3:R2:R1:R0 = R1:R0 x R3:R2 (32 bits)"},
    {"MUL_3_1", 0x8126, "R2:R1:R0, A", "R3:R2:R1:R0 = R2:R1:R0 x A"},
    {"DIV_2_1", 0x8128, "R1:R0, A",
     "R1:R0 = quotient, A = remainder, C = 0. A = 0: C = 1 and nothing changes"},
    {"DIV_4_2", 0x812A, "R3:R2:R1:R0, R5:R4",
     "R3:R2:R1:R0 = quotient, R5:R4 = remainder, C = 0. R5:R4 = 0: C = 1 and nothing changes"},
};

} // namespace

std::span<const MonitorRoutine> monitorRoutines() {
    return ROUTINES;
}

const MonitorRoutine* routineEntry(std::uint16_t address) {
    for (const MonitorRoutine& r : ROUTINES) {
        if (r.entry == address) {
            return &r;
        }
    }
    return nullptr;
}

const char* routineAt(std::uint16_t address) {
    const MonitorRoutine* r = routineEntry(address);
    return r != nullptr ? r->name : nullptr;
}

} // namespace board
