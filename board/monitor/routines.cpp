#include "routines.h"

#include "common/texts.h"

#include <array>

namespace board {

namespace {

constexpr MonitorRoutine ROUTINES[] = {
    {"WRITE_TEXT", 0x8100, tarnik::keyText("DPTR: a text in code memory ending with 00H"),
     tarnik::keyText("the text at the cursor; DPTR points after the 00H")},
    {"WRITE_DATA", 0x8102, tarnik::keyText("A: a character"),
     tarnik::keyText("the character at the cursor")},
    {"WRITE_HEX", 0x8104, tarnik::keyText("A"),
     tarnik::keyText("two hexadecimal digits at the cursor")},
    {"WRITE_INSTR", 0x8106, tarnik::keyText("A: an LCD instruction"),
     tarnik::keyText("sent to the LCD (80H line 1, C0H line 2, 01H clear, ...)")},
    {"LCD_INIT", 0x8108, tarnik::keyText("-"),
     tarnik::keyText("2 lines, 5 x 8 dots, display on, cursor off, moving right, cleared")},
    {"LCD_OFF", 0x810A, tarnik::keyText("-"), tarnik::keyText("display off; the text is kept")},
    {"LCD_CLR", 0x810C, tarnik::keyText("-"), tarnik::keyText("display cleared, cursor home")},
    {"DELAY_US", 0x810E, tarnik::keyText("A = n (0 means 256)"),
     tarnik::keyText("waits n x 10 us (9.77 us each, plus the call)")},
    {"DELAY_MS", 0x8110, tarnik::keyText("A = n (0 means 256)"),
     tarnik::keyText("waits n ms (within 0.5 %)")},
    {"DELAY_100MS", 0x8112, tarnik::keyText("A = n (0 means 256)"),
     tarnik::keyText("waits n x 100 ms (within 0.5 %)")},
    {"WAIT_ENTER", 0x8114, tarnik::keyText("-"),
     tarnik::keyText("waits until ENT is pressed and released"),
     tarnik::keyText("ENT on the board")},
    {"WAIT_ENTER_NW", 0x8116, tarnik::keyText("-"),
     tarnik::keyText("waits until ENT is pressed (not for its release)"),
     tarnik::keyText("ENT on the board")},
    {"TEST_ENTER", 0x8118, tarnik::keyText("-"),
     tarnik::keyText("C = 1 when ENT is down now; does not wait")},
    {"WAIT_ENT_ESC", 0x811A, tarnik::keyText("-"),
     tarnik::keyText("waits for ENT (C = 0) or ESC (C = 1), pressed and released"),
     tarnik::keyText("ENT or ESC on the board")},
    {"WAIT_KEY", 0x811C, tarnik::keyText("-"),
     tarnik::keyText("waits for any key, pressed and released; A = its code"),
     tarnik::keyText("a key on the board")},
    {"GET_NUM", 0x811E, tarnik::keyText("-"),
     tarnik::keyText(
         "reads a decimal number from the keys, echoing the digits at the cursor, until ENT: R1:R0 "
         "= "
         "the number, C = 0. At most 5 digits; above 65535 the low 16 bits. ESC: C = 1, R1:R0 = 0"),
     tarnik::keyText("a number typed on the board's keys and ENT")},
    {"BCD_HEX", 0x8120, tarnik::keyText("A: two BCD digits"),
     tarnik::keyText("A = their value (42H gives 42)")},
    {"HEX_BCD", 0x8122, tarnik::keyText("A: a value"),
     tarnik::keyText("B = hundreds, A = tens and units as BCD (255 gives B = 2, A = 55H)")},
    {"MUL_2_2", 0x8124, tarnik::keyText("R1:R0, R3:R2"),
     tarnik::keyText("R3:R2:R1:R0 = R1:R0 x R3:R2 (32 bits)")},
    {"MUL_3_1", 0x8126, tarnik::keyText("R2:R1:R0, A"),
     tarnik::keyText("R3:R2:R1:R0 = R2:R1:R0 x A")},
    {"DIV_2_1", 0x8128, tarnik::keyText("R1:R0, A"),
     tarnik::keyText("R1:R0 = quotient, A = remainder, C = 0. A = 0: C = 1 and nothing changes")},
    {"DIV_4_2", 0x812A, tarnik::keyText("R3:R2:R1:R0, R5:R4"),
     tarnik::keyText(
         "R3:R2:R1:R0 = quotient, R5:R4 = remainder, C = 0. R5:R4 = 0: C = 1 and nothing changes")},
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
