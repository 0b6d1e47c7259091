// Small programs on the simulated board, each checking one thing the board's chips do as their
// data sheets have it: the LCD (HD44780U) and the A/D converter (a SAR converter of the
// ADC0808/0809 kind). Each program leaves what it read in internal RAM from 30H and stops.
#include "asm/driver/text_assembly.h"
#include "board/core51/hex_image.h"
#include "tests/support/board_session.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace board {
namespace {

// Routines every program may use (the assembler knows the board's names, LCDWC and the rest,
// as offsets in the I/O page at FF00H).
// WAIT polls the LCD's busy flag, which works on the 8-bit interface only; on the 4-bit one a
// program waits 100 us instead (PAUSE).
const char* const PRELUDE = R"(        ORG     0
        LJMP    MAIN
        ORG     0040H
WAIT:   PUSH    DPL
        PUSH    DPH
        PUSH    ACC
        MOV     DPTR,#0FF00H+LCDRC
WAIT1:  MOVX    A,@DPTR
        JB      ACC.7,WAIT1
        POP     ACC
        POP     DPH
        POP     DPL
        RET
CMD:    LCALL   WAIT
        MOV     DPTR,#0FF00H+LCDWC
        MOVX    @DPTR,A
        RET
DAT:    LCALL   WAIT
        MOV     DPTR,#0FF00H+LCDWD
        MOVX    @DPTR,A
        RET
GET:    LCALL   WAIT
        MOV     DPTR,#0FF00H+LCDRD
        MOVX    A,@DPTR
        RET
PAUSE:  MOV     R7,#50
        DJNZ    R7,$
        RET
MAIN:   MOV     R0,#30H
        MOV     A,#38H          ; two lines, 8 bits
        LCALL   CMD
        MOV     A,#0CH
        LCALL   CMD
        MOV     A,#01H
        LCALL   CMD
)";

// The program is appended after PRELUDE, which has already set R0 to 30H, chosen the 8-bit
// two-line mode, turned the display on and cleared it.
struct Case {
    const char* what;
    const char* program; // after the prelude, up to DONE: SJMP DONE
    // Maps an internal RAM address to the byte expected there. In the converter case, 0V decides
    // the top four bits as 0 before 2.55V arrives, and the last four are all set, giving 0000
    // 1111, which is 0FH.
    std::map<int, int> ram;
    const char* line1; // the LCD's lines, blanks at the end left out
    const char* line2;
    // Compared with ==, so each case must list every hint bit it expects, and 0 means no hints at
    // all.
    std::uint8_t hints; // LcdHint bits
};

// In the 4-bit case each write passes only D7-D4. 'A' (41H) and 'B' (42H) give 4 and 4, and 40H
// and 80H give 4 and 8, which is 'H'. With the address counter at 02H, the status reads back as
// 00H and then 20H.
const Case CASES[] = {
    {"after 28H the interface has 4 bits: 'A' and 'B' are one byte, 44H ('D'), and the status "
     "reads as two nibbles",
     R"(        MOV     A,#28H
        LCALL   CMD
        LCALL   PAUSE
        MOV     DPTR,#0FF00H+LCDWD
        MOV     A,#'A'
        MOVX    @DPTR,A
        MOV     A,#'B'
        MOVX    @DPTR,A
        LCALL   PAUSE
        MOV     A,#40H          ; 'H' as a 4-bit driver sends it: 4, then 8, on D7-D4
        MOVX    @DPTR,A
        MOV     A,#80H
        MOVX    @DPTR,A
        LCALL   PAUSE
        MOV     DPTR,#0FF00H+LCDRC
        MOVX    A,@DPTR
        MOV     30H,A
        MOVX    A,@DPTR
        MOV     31H,A
)",
     {{0x30, 0x00}, {0x31, 0x20}},
     "DH",
     "",
     LCD_HINT_FOUR_BITS},
    {"CGRAM keeps all 8 bits of FFH, E0H and 15H",
     R"(        MOV     A,#40H
        LCALL   CMD
        MOV     A,#0FFH
        LCALL   DAT
        MOV     A,#0E0H
        LCALL   DAT
        MOV     A,#15H
        LCALL   DAT
        MOV     A,#40H
        LCALL   CMD
        LCALL   GET
        MOV     30H,A
        LCALL   GET
        MOV     31H,A
        LCALL   GET
        MOV     32H,A
)",
     {{0x30, 0xFF}, {0x31, 0xE0}, {0x32, 0x15}},
     "",
     "",
     0},
    {"a read after a write gives the old data register; after an address set, the data",
     R"(        MOV     A,#80H
        LCALL   CMD
        MOV     A,#'X'
        LCALL   DAT
        LCALL   GET
        MOV     30H,A
        MOV     A,#80H
        LCALL   CMD
        LCALL   GET
        MOV     31H,A
)",
     {{0x30, 0x20}, {0x31, 'X'}},
     "X",
     "",
     0},
    {"the ROM's upper half: DFH is the degree sign, B1H the katakana a",
     R"(        MOV     A,#'2'
        LCALL   DAT
        MOV     A,#'5'
        LCALL   DAT
        MOV     A,#0DFH
        LCALL   DAT
        MOV     A,#'C'
        LCALL   DAT
        MOV     A,#0B1H
        LCALL   DAT
)",
     {},
     "25°Cｱ",
     "",
     0},
    {"the status shows the address counter moved only t_ADD after the busy flag clears",
     R"(        LCALL   WAIT
        MOV     DPTR,#0FF00H+LCDWD
        MOV     A,#'A'
        MOVX    @DPTR,A
        MOV     DPTR,#0FF00H+LCDRC
POLL:   MOVX    A,@DPTR
        JB      ACC.7,POLL
        MOV     30H,A           ; at once: still 00H
        NOP
        NOP
        NOP
        MOVX    A,@DPTR
        MOV     31H,A           ; 6 us on: 01H
)",
     {{0x30, 0x00}, {0x31, 0x01}},
     "A",
     "",
     0},
    {"DDRAM 28H in two-line mode is on neither line; line 2 starts at 40H",
     R"(        MOV     A,#80H+40       ; line 2 taken as decimal 40
        LCALL   CMD
        MOV     A,#'N'
        LCALL   DAT
        MOV     A,#'O'
        LCALL   DAT
        MOV     A,#0C0H
        LCALL   CMD
        MOV     A,#'Y'
        LCALL   DAT
)",
     {},
     "",
     "Y",
     LCD_HINT_OFF_THE_LINES},
    {"a SAR converter compares the live input: the D/A converter written 5 us after START "
     "counts in full, and written half way through, in the low bits only",
     R"(        MOV     DPTR,#0FF00H+CSMX
        MOV     A,#7            ; channel 7: the D/A converter's output
        MOVX    @DPTR,A
        MOV     DPTR,#0FF00H+CSDA
        CLR     A
        MOVX    @DPTR,A
        MOV     DPTR,#0FF00H+CSAD
        MOVX    @DPTR,A         ; START
        MOV     DPTR,#0FF00H+CSDA
        MOV     A,#0C8H
        MOVX    @DPTR,A         ; 5 cycles after START
        MOV     R7,#60
        DJNZ    R7,$
        MOV     DPTR,#0FF00H+CSAD
        MOVX    A,@DPTR
        MOV     30H,A
        MOV     DPTR,#0FF00H+CSDA
        CLR     A
        MOVX    @DPTR,A
        MOV     DPTR,#0FF00H+CSAD
        MOVX    @DPTR,A         ; START with 0 V in
        MOV     R7,#25
        DJNZ    R7,$
        MOV     DPTR,#0FF00H+CSDA
        MOV     A,#0FFH
        MOVX    @DPTR,A         ; 2.55 V from 56 cycles on: four bits are decided before
        MOV     R7,#60
        DJNZ    R7,$
        MOV     DPTR,#0FF00H+CSAD
        MOVX    A,@DPTR
        MOV     31H,A
)",
     {{0x30, 0xC8}, {0x31, 0x0F}},
     "",
     "",
     0},
    {"INT1 stays low after a new START until its EOC falls, 2 us and up to 8 clocks later",
     R"(        MOV     DPTR,#0FF00H+CSAD
        MOVX    @DPTR,A         ; START
        MOV     R7,#60
        DJNZ    R7,$
        MOV     A,P3
        ANL     A,#08H
        MOV     30H,A           ; done, not read: INT1 low
        MOVX    @DPTR,A         ; START, the result still not read
        MOV     A,P3
        ANL     A,#08H
        MOV     31H,A           ; 1 us on: still low
        MOV     R7,#10
        DJNZ    R7,$
        MOV     A,P3
        ANL     A,#08H
        MOV     32H,A           ; 22 us on: EOC has fallen, INT1 high
)",
     {{0x30, 0x00}, {0x31, 0x00}, {0x32, 0x08}},
     "",
     "",
     0},
};

std::string trimmed(std::string text) {
    // A line of only spaces makes find_last_not_of return npos, and npos + 1 wraps to 0, so the
    // whole text is erased and becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(Chips, SmallProgramsSeeWhatTheDataSheetsSay) {
    for (const Case& c : CASES) {
        // Each program ends by looping on DONE, so after 50 ms it is parked there with its results
        // in place.
        std::string source =
            std::string(PRELUDE) + c.program + "DONE:   SJMP    DONE\n        END\n";
        tasm::TextAssembly assembled = tasm::assembleInMemory("chips.asm", source);
        // On failure the assembler's report is printed, so a typo in a case shows its error
        // message.
        ASSERT_FALSE(assembled.hex.empty()) << c.what << "\n" << assembled.report;
        std::array<std::uint8_t, 65536> image{};
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        ASSERT_EQ(core51::loadHexText(assembled.hex, image, &first, &last), "") << c.what;

        testing::BoardSession s;
        // Only the bytes from first to last are loaded, so memory outside the program stays as the
        // session left it.
        s.board.loadRam(static_cast<std::uint16_t>(first), image.data() + first, last - first + 1);
        s.board.receiveByte('R'); // the monitor's command loop runs the program at 0000H
        // The second byte is 256 - 'R', which is 174, completing the monitor's run command as
        // start does in the history test.
        s.board.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
        s.run(testing::milliseconds(50));

        // Addresses are printed in hex with an H suffix, matching how the cases and programs name
        // them.
        for (auto [address, value] : c.ram) {
            EXPECT_EQ(s.board.cpu().iram[static_cast<std::size_t>(address)], value)
                << c.what << ": " << std::hex << address << "H";
        }
        // The two LCD lines are trimmed of trailing blanks before comparison, so a case writes
        // only the characters it expects to see.
        EXPECT_EQ(trimmed(s.board.lcd().shownText(0)), c.line1) << c.what;
        EXPECT_EQ(trimmed(s.board.lcd().shownText(1)), c.line2) << c.what;
        EXPECT_EQ(s.board.lcd().hints(), c.hints) << c.what;
    }
}

} // namespace
} // namespace board
