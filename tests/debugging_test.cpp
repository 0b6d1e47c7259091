// Breakpoints, changed values, external data and the stopwatch on the simulated board with
// its real monitor, through the debugger's console in this thread: deterministic, in the
// board's own time.
#include "debugger/app/console.h"
#include "debugger/app/simulated_session.h"
#include "tests/support/assemble_text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

// Line numbers in the comments: the tests set breakpoints on them.
const char* const PROGRAM = R"(            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     SP,#5FH         ; 4   0100H
            MOV     R7,#3           ; 5   0103H
            CLR     A               ; 6   0105H
LOOP:       INC     A               ; 7   0106H
            MOV     R0,A            ; 8   0107H
            ; the pass is in R0       9
            MOV     DPTR,#2000H     ; 10  0108H
            MOVX    @DPTR,A         ; 11  010BH
            DJNZ    R7,LOOP         ; 12  010CH
            LCALL   SUB             ; 13  010EH
            MOV     A,#10           ; 14  0111H
            LCALL   DELAY_MS        ; 15  0113H
            NOP                     ; 16  0116H
DONE:       SJMP    DONE            ; 17  0117H
SUB:        INC     R5              ; 18  0119H
            MOV     R6,#77H         ; 19  011AH
            RET                     ; 20  011CH
NEVER:      MOV     A,#1            ; 21  011DH
            RET                     ; 22
            END
)";

class Debugging : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / (std::to_string(getpid()) + "-debugging");
        fs::create_directories(dir_);
        tasm::testing::Assembled a = tasm::testing::assembleText(PROGRAM);
        ASSERT_FALSE(a.hex.empty()) << a.listing;
        std::ofstream(dir_ / "prog.hex") << a.hex;
        std::ofstream(dir_ / "prog.lst") << a.listing;
        board::Eprom eprom{};
        std::ostringstream err;
        ASSERT_TRUE(simulatedBoardEprom(1, 22, eprom, err));
        session_ = std::make_unique<SimulatedSession>(eprom);
        console_ = std::make_unique<ConsoleFrontEnd>(session_->session(), out_);
        console_->start((dir_ / "prog.hex").string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // What the commands printed.
    std::string feed(const std::string& commands) {
        std::size_t from = out_.str().size();
        std::istringstream in(commands);
        for (std::string line; std::getline(in, line);) {
            console_->feed(line);
        }
        return out_.str().substr(from);
    }
    DebugSession& debugger() { return session_->session(); }
    SessionViews views() { return debugger().show().views; }
    std::uint16_t pc() { return session_->line().board().cpu().pc; }
    std::string reg(const std::string& name) { return views().registers[name]; }
    std::uint8_t ram(std::uint16_t a) { return session_->line().board().ram(a); }

    fs::path dir_;
    std::ostringstream out_;
    std::unique_ptr<SimulatedSession> session_;
    std::unique_ptr<ConsoleFrontEnd> console_;
};

TEST_F(Debugging, RunStopsAtEachBreakpointInTurnAndInARoutine) {
    feed("break :7\nbreak :10\nbreak :12\nbreak :19");
    std::vector<std::string> stops;
    for (int i = 0; i < 10; ++i) {
        feed("run");
        ASSERT_EQ(debugger().state(), DebugState::Stepping) << i;
        stops.push_back(reg("PC") + "/" + reg("R7"));
    }
    EXPECT_EQ(stops,
              (std::vector<std::string>{"0106/03", "0108/03", "010C/03", "0106/02", "0108/02",
                                        "010C/02", "0106/01", "0108/01", "010C/01", "011A/00"}));
    EXPECT_NE(views().status.find("Breakpoint at 011AH"), std::string::npos);
    EXPECT_EQ(reg("R5"), "01"); // in SUB, after INC R5
    // The program's bytes are its own while it is held.
    EXPECT_EQ(ram(0x0106), 0x04);
    EXPECT_EQ(ram(0x011A), 0x7E);
}

TEST_F(Debugging, ABreakpointOnACommentGoesToTheNextInstruction) {
    std::string out = feed("break :9\nbreak :22\nbreak :30\nbreaks");
    EXPECT_NE(out.find("  0108H  line 10\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  011FH  line 22\n"), std::string::npos) << out;
    EXPECT_NE(out.find("break: Line 30 has no instruction"), std::string::npos) << out;
    out = feed("delete :10\ndelete 011F\ndelete 0200");
    EXPECT_NE(out.find("Breakpoints: none"), std::string::npos) << out;
    EXPECT_NE(out.find("delete: there is no breakpoint there"), std::string::npos) << out;
    // Disabled ones are passed over.
    feed("break :10\nbreak :19");
    debugger().enableBreakpoint(0x0108, false);
    feed("run");
    EXPECT_EQ(reg("PC"), "011A");
}

TEST_F(Debugging, StopAndTheResetKeyTakeTheTrapsOut) {
    feed("break :21\nrun");
    EXPECT_EQ(debugger().state(), DebugState::RunningToLine);
    EXPECT_NE(views().status.find("Running to a breakpoint"), std::string::npos);
    session_->advanceAsWindow(std::chrono::milliseconds(300));
    EXPECT_EQ(ram(0x011D), 0x12); // the trap, while the program runs
    feed("stop");
    EXPECT_EQ(debugger().state(), DebugState::Stepping);
    EXPECT_EQ(reg("PC"), "0117");
    EXPECT_EQ(ram(0x011D), 0x74); // MOV A,#1 again
    EXPECT_EQ(ram(0x011E), 0x01);
    std::string out = feed("xram 011D 3");
    EXPECT_NE(out.find("011D: 74 01 22"), std::string::npos) << out;
    feed("run");
    session_->advanceAsWindow(std::chrono::milliseconds(300));
    EXPECT_EQ(ram(0x011D), 0x12);
    session_->line().pressResetKey();
    session_->advance(std::chrono::milliseconds(50));
    EXPECT_EQ(ram(0x011D), 0x74);
    EXPECT_EQ(ram(0x011F), 0x22);
}

TEST_F(Debugging, ValuesChangeAsTheViewsThenShowThem) {
    feed("runto :12");
    ASSERT_EQ(reg("PC"), "010C");
    feed("set A 2AH\nset R3 0x10\nset 30H 0FF\nset CY 1\nset DPTR 1234H\nset B '*'");
    EXPECT_EQ(reg("ACC"), "2A");
    EXPECT_EQ(reg("R3"), "10");
    EXPECT_EQ(reg("CY"), "1");
    EXPECT_EQ(reg("DPH"), "12");
    EXPECT_EQ(reg("DPL"), "34");
    EXPECT_EQ(reg("B"), "2A");
    EXPECT_NE(views().ramRows.items[6].find("30: FF"), std::string::npos)
        << views().ramRows.items[6];
    EXPECT_EQ(views().registers.changed.count("B"), 1U); // marked as changed
    // A value that does not fit: refused, nothing written.
    std::string out = feed("set A 300\nset SBUF 1\nset 60H 1");
    EXPECT_NE(out.find("set: 300 does not fit in A (0 to FFH)"), std::string::npos) << out;
    EXPECT_NE(out.find("SBUF is the monitor's"), std::string::npos) << out;
    EXPECT_NE(out.find("60H-63H, the 4 bytes above SP, are the monitor's"), std::string::npos)
        << out;
    EXPECT_EQ(reg("ACC"), "2A");
    // SP and PC: the program goes on from the new place with the new stack.
    feed("set SP 40H\nset PC 0119H\nstep\nstep");
    EXPECT_EQ(reg("PC"), "011C");
    EXPECT_EQ(reg("R6"), "77");
    EXPECT_EQ(reg("SP"), "40");
}

// Every number typed is hexadecimal as the views show it, decimal with a dot, a character in
// quotes; every set says what it wrote.
TEST_F(Debugging, NumbersFollowOneRule) {
    feed("runto :12");
    std::string out = feed("set 30 55\nset R3 10.\nset A 0FF\nset B 'A'\nset 31 0x1F");
    const std::array<std::uint8_t, 128> internal = views().ram.bytes;
    EXPECT_EQ(internal[0x30], 0x55);
    EXPECT_EQ(internal[0x1E], 0x00); // not 55 decimal's 37H at 1EH
    EXPECT_EQ(reg("R3"), "0A");
    EXPECT_EQ(reg("ACC"), "FF");
    EXPECT_EQ(reg("B"), "41");
    EXPECT_EQ(internal[0x31], 0x1F);
    for (const char* said : {"30H = 55H (85.)\n", "R3 = 0AH (10.)\n", "A = FFH (255.)\n",
                             "B = 41H (65.)\n", "31H = 1FH (31.)\n"}) {
        EXPECT_NE(out.find(said), std::string::npos) << said << out;
    }
    out = feed("break 10C\nbreak 0x108\nbreaks\nxram 2000 10\nxram 2000 16.");
    EXPECT_NE(out.find("  0108H  line 10\n  010CH  line 12\n"), std::string::npos) << out;
    // 10 bytes are 16, as 16. are: one row each time.
    EXPECT_EQ(out.find("2010:"), std::string::npos) << out;
    std::size_t first = out.find("2000: ");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("2000: ", first + 1), std::string::npos) << out;
    out = feed("set A 2G\nbreak 12345\nset 80 1");
    EXPECT_NE(out.find("set: 2G is no number: numbers are hexadecimal"), std::string::npos) << out;
    EXPECT_NE(out.find("break: which address?"), std::string::npos) << out;
    EXPECT_NE(out.find("set: 80: no register"), std::string::npos) << out;
}

// SP set to every value in bank 0 and in bank 1: one whose 4 bytes would lie on the bank's
// registers is refused, saying so; for any other, PC, A and PSW stay what they were, the views
// say so, and the program goes on from there.
TEST_F(Debugging, EverySpValueIsRefusedOrKeepsTheProgramWhereItWas) {
    feed("step"); // LJMP START: at MOV SP,#5FH
    int held = 0; // the bank the monitor held the program in
    for (int bank = 0; bank <= 1; ++bank) {
        int refused = 0;
        for (int sp = 0; sp <= 0x7B; ++sp) {
            char value[8];
            std::snprintf(value, sizeof value, "%2.2X", sp);
            for (auto [name, v] : {std::pair<const char*, const char*>{"PC", "0100"},
                                   {"RS0", bank == 0 ? "0" : "1"},
                                   {"A", "C3"}}) {
                ASSERT_EQ(debugger().setValue(name, v).refusal, "") << name << " " << v;
            }
            Outcome set = debugger().setValue("SP", value);
            auto on = [sp](int b) { return sp + 4 >= 8 * b && sp + 1 <= 8 * b + 7; };
            bool onRegisters = on(bank) || on(held);
            if (onRegisters) {
                ++refused;
                EXPECT_NE(set.refusal.find("would lie on R0-R7 of bank"), std::string::npos)
                    << set.refusal;
                continue;
            }
            ASSERT_EQ(set.refusal, "") << "bank " << bank << " SP " << value;
            SessionViews v = set.views;
            ASSERT_EQ(v.registers["PC"], "0100") << "bank " << bank << " SP " << value;
            ASSERT_EQ(v.registers["ACC"], "C3") << "bank " << bank << " SP " << value;
            ASSERT_EQ(v.registers["RS0"], bank == 0 ? "0" : "1") << "SP " << value;
            ASSERT_EQ(v.registers["SP"], value);
            Outcome step = debugger().step(); // MOV SP,#5FH
            ASSERT_EQ(step.views.registers["PC"], "0103") << "bank " << bank << " SP " << value;
            ASSERT_EQ(step.views.registers["ACC"], "C3") << "bank " << bank << " SP " << value;
            ASSERT_EQ(step.views.registers["RS0"], bank == 0 ? "0" : "1") << "SP " << value;
            ASSERT_EQ(step.views.registers["SP"], "5F");
            held = bank;
        }
        EXPECT_EQ(refused, bank == 0 ? 7 : 15); // in bank 1: 00H-0EH, held in bank 0 till 0FH
    }
}

// What would lose the board, or can never be hit, is refused with the reason.
TEST_F(Debugging, DangerousTargetsAreRefused) {
    feed("step");
    const std::pair<const char*, const char*> refused[] = {
        {"set PCON 2", "set: PD and IDL, PCON's bits 1 and 0, stop the processor"},
        {"set PCON 1", "set: PD and IDL"},
        {"set PC 8000", "set: PC 8000H is the monitor's (7F00H-FFFFH)"},
        {"set PC 7F00", "set: PC 7F00H is the monitor's"},
        {"break 0101", "break: 0101H is inside the instruction at 0100H (line 4: START:      MOV  "
                       "   SP,#5FH): a breakpoint goes where an instruction begins."},
        {"break 010A", "break: 010AH is inside the instruction at 0108H (line 10"},
    };
    for (const auto& [command, says] : refused) {
        std::string out = feed(command);
        EXPECT_NE(out.find(says), std::string::npos) << command << ":\n" << out;
    }
    EXPECT_EQ(reg("PC"), "0100");
    EXPECT_TRUE(debugger().breakpoints().empty());
    std::string out = feed("set PCON 80\nset PC 0103\nbreak 0108");
    EXPECT_NE(out.find("PCON = 80H (128.)"), std::string::npos) << out;
    EXPECT_EQ(reg("PC"), "0103");
    EXPECT_EQ(debugger().breakpoints().size(), 1U);
}

// A program that sets so low an SP itself is told, once, what follows.
TEST_F(Debugging, AProgramsOwnLowSpIsToldOnce) {
    tasm::testing::Assembled a = tasm::testing::assembleText(
        "        ORG     0\n        LJMP    START\n        ORG     0100H\n"
        "START:  MOV     SP,#0BH\n        NOP\n        MOV     SP,#03H\n        NOP\n"
        "        NOP\n        END\n");
    ASSERT_FALSE(a.hex.empty()) << a.listing;
    std::ofstream(dir_ / "low.hex") << a.hex;
    std::string out = feed("open " + (dir_ / "low.hex").string() + "\nstep\nstep\nstep");
    EXPECT_EQ(out.find("Note: SP is"), std::string::npos) << out; // 0BH: above bank 0
    out = feed("step\nstep\nstep");
    EXPECT_NE(out.find("Note: SP is 03H: the monitor's 4 bytes above it lie on R0-R7 of bank 0"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Note: SP is", out.find("Note: SP is") + 1), std::string::npos); // once
}

TEST_F(Debugging, ExternalDataAfterTheProgramWroteIt) {
    feed("runto :13");
    std::string out = feed("xram 2000 4");
    EXPECT_NE(out.find("2000: 03 FF FF FF"), std::string::npos) << out;
    out = feed("xram FEF0 32\nxram FF30 1\nxram 2000 300");
    EXPECT_NE(out.find("(the I/O page from FF00H on is read only when asked for"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("FF30: FF"), std::string::npos) << out; // asked for: the digit latch
    EXPECT_NE(out.find("xram: which bytes?"), std::string::npos) << out;
    out = feed("xram FFFF 10");
    EXPECT_NE(out.find("FFFF: "), std::string::npos) << out;
    EXPECT_NE(out.find("(external data ends at FFFFH)"), std::string::npos) << out;
}

TEST_F(Debugging, TheStopwatchTimesTheProgramAlone) {
    feed("runto :15");
    feed("over"); // LCALL DELAY_MS with A = 10
    board::BoardAccess::StopwatchReading r = *debugger().stopwatch();
    double us = DebuggerCore::microseconds(r.sinceStop);
    EXPECT_NEAR(us, 10000.0, 50.0);
    std::string out = feed("cycles");
    EXPECT_NE(out.find("since the last stop"), std::string::npos) << out;
    feed("step"); // NOP
    board::BoardAccess::StopwatchReading after = *debugger().stopwatch();
    EXPECT_EQ(after.total, r.total + 1);
    EXPECT_EQ(after.sinceStop, 1U);
    feed("cycles reset");
    EXPECT_EQ(debugger().stopwatch()->total, 0U);
}

} // namespace
} // namespace tarnik
