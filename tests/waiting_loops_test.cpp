// A loop that only waits (SJMP $, JB/JNB bit,$, a DJNZ delay) is run at once up to the board's
// next event: every program here runs twice, instruction by instruction and with the waits
// taken at once, and the two boards are the same at every point the second one stops at, and
// wholly the same (RAM, SFRs, external RAM, the LCD, the display, the stopwatch) at each
// checkpoint.
#include "asm/driver/text_assembly.h"
#include "board/core51/hex_image.h"
#include "board/hardware/board_view.h"
#include "tests/support/board_session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace board {
namespace {

// Programs that wait in every way the board allows: for a timer's interrupt, for a flag, in
// delay loops, with interrupts enabled and not.
const char* const TIMER_IDLE = R"(        ORG     0
        LJMP    START
        ORG     000BH
        LJMP    T0ISR
        ORG     0100H
START:  MOV     SP,#5FH
        MOV     TMOD,#11H
        MOV     TH0,#0FCH
        SETB    TR0
        SETB    ET0
        SETB    EA
        SJMP    $
T0ISR:  MOV     TH0,#0FCH
        INC     30H
        CPL     P1.0
        RETI
        END
)";
const char* const FLAG_WAITS = R"(        ORG     0
        LJMP    START
        ORG     0100H
START:  MOV     SP,#5FH
        MOV     TMOD,#01H
AGAIN:  MOV     TH0,#0F0H
        MOV     TL0,#0
        SETB    TR0
        JNB     TF0,$
        CLR     TR0
        CLR     TF0
        MOV     R7,#0
        DJNZ    R7,$
        MOV     40H,#200
        DJNZ    40H,$
        INC     31H
        MOV     A,31H
        CPL     A
        MOV     P1,A
        SJMP    AGAIN
        END
)";
const char* const KEYS_AND_ADC = R"(        ORG     0
        LJMP    START
        ORG     0100H
START:  MOV     SP,#5FH
        MOV     DPTR,#0FF00H+CSAD
LOOP:   MOVX    @DPTR,A
        JB      P3.3,$          ; INT1 low: the conversion is done
        MOVX    A,@DPTR
        MOV     32H,A
        LCALL   WAIT_KEY
        MOV     33H,A
        SJMP    LOOP
        END
)";

struct Program {
    std::string name;
    std::string text;
};

std::vector<Program> programs() {
    std::vector<Program> all = {
        {"timer interrupt over SJMP $", TIMER_IDLE},
        {"JNB TF0 and DJNZ delays", FLAG_WAITS},
        {"JB P3.3 and WAIT_KEY", KEYS_AND_ADC},
    };
    for (const char* folder : {"/examples", "/examples/exercises", "/board/core51/traces"}) {
        for (const auto& entry : fs::directory_iterator(std::string(SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".asm") {
                std::ifstream in(entry.path());
                std::ostringstream text;
                text << in.rdbuf();
                all.push_back({entry.path().filename().string(), text.str()});
            }
        }
    }
    return all;
}

// The board as the program sees it, and as a person does.
std::string wholeState(const TarnikBoard& b) {
    std::ostringstream out;
    CpuSnapshot cpu = cpuSnapshotOf(b);
    out << "pc " << cpu.pc << " cycles " << b.cycles() << " instructions " << b.cpu().instructions
        << "\nram";
    for (auto v : cpu.ram) {
        out << ' ' << int(v);
    }
    out << "\nsfr";
    for (auto v : cpu.sfr) {
        out << ' ' << int(v);
    }
    out << "\nxram";
    for (unsigned a = 0; a < 0x7F00; a += 97) {
        out << ' ' << int(b.ram(static_cast<std::uint16_t>(a)));
    }
    BoardView view = viewOf(b);
    out << "\nlcd " << view.text[0] << '|' << view.text[1] << " display " << view.displayText
        << " dac " << int(view.dac) << " stopwatch " << b.stopwatch().total() << ' '
        << b.stopwatch().sinceStop();
    return out.str();
}

TEST(WaitingLoops, TakenAtOnceTheyLeaveTheBoardAsEveryLoopWould) {
    for (const Program& p : programs()) {
        tasm::TextAssembly assembled = tasm::assembleInMemory(p.name, p.text);
        if (assembled.hex.empty()) {
            continue; // a listing's example of an error, say
        }
        std::array<std::uint8_t, 65536> image{};
        image.fill(0xFF);
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        core51::loadHexText(assembled.hex, image, &first, &last);
        if (first > last || last >= MONITOR_PAGE) {
            continue;
        }
        testing::BoardSession one;  // instruction by instruction
        testing::BoardSession both; // the waits at once
        for (testing::BoardSession* s : {&one, &both}) {
            s->board.loadRam(static_cast<std::uint16_t>(first), image.data() + first,
                             last - first + 1);
            s->board.setKnob(0, 77);
            s->board.receiveByte('R');
            s->board.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
            for (const char* key : {"5", "ENT", "1"}) {
                s->board.tapKey(*Key::named(key), testing::milliseconds(60));
            }
        }
        std::uint64_t skipped = 0;
        for (int checkpoint = 1; checkpoint <= 12; ++checkpoint) {
            std::uint64_t until = testing::milliseconds(20 + 73.3 * checkpoint);
            while (both.board.cycles() < until) {
                std::uint64_t before = both.board.cycles();
                int n = both.board.stepWithin(until);
                while (one.board.cycles() < both.board.cycles()) {
                    one.board.step();
                }
                skipped += n > 4 ? 1 : 0;
                ASSERT_EQ(one.board.cycles(), both.board.cycles())
                    << p.name << ": from cycle " << before << " at " << both.board.cpu().pc;
                ASSERT_EQ(one.board.cpu().pc, both.board.cpu().pc) << p.name;
            }
            ASSERT_EQ(wholeState(one.board), wholeState(both.board))
                << p.name << " at checkpoint " << checkpoint;
        }
        if (p.name == "timer interrupt over SJMP $" || p.name == "JNB TF0 and DJNZ delays") {
            EXPECT_GT(skipped, 100U) << p.name << ": its waits were not taken at once";
        }
    }
}

} // namespace
} // namespace board
