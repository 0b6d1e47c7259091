// The monitor firmware on the simulated board: the protocol of the command loop and of step
// mode, exactly as the debugger relies on it.
#include "tests/support/board_session.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using testing::BoardSession;
using testing::Bytes;
using testing::sumOf;

TEST(Monitor, CommandLoopAnswersTQAndV) {
    BoardSession s;
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    EXPECT_EQ(s.exchange({'Q'}, 1), Bytes{0x06});
    Bytes ident = s.exchange({'V'}, 25);
    ASSERT_EQ(ident.size(), 25U);
    EXPECT_EQ(std::string(ident.begin(), ident.begin() + 24), "Makerlabs TRNK-1 v1 s2.2");
    EXPECT_EQ(sumOf(ident), 0x4DU);
}

// 0000 LJMP 0100H
// 0100 MOV A,#12H / MOV R0,#34H / MOV B,#56H / MOV DPTR,#789AH / MOV 30H,#0ABH / PUSH ACC
// 010F LCALL 0120H / MOV R7,#3 / DJNZ R7,$ / SJMP $
// 0120 INC A / RET
Bytes stepProgram() {
    Bytes p(0x122, 0xFF);
    const Bytes start = {0x02, 0x01, 0x00};
    const Bytes main = {0x74, 0x12, 0x78, 0x34, 0x75, 0xF0, 0x56, 0x90, 0x78, 0x9A, 0x75, 0x30,
                        0xAB, 0xC0, 0xE0, 0x12, 0x01, 0x20, 0x7F, 0x03, 0xDF, 0xFE, 0x80, 0xFE};
    const Bytes sub = {0x04, 0x22};
    std::copy(start.begin(), start.end(), p.begin());
    std::copy(main.begin(), main.end(), p.begin() + 0x100);
    std::copy(sub.begin(), sub.end(), p.begin() + 0x120);
    return p;
}

std::uint16_t pcOf(const Bytes& reply, std::size_t at) {
    return static_cast<std::uint16_t>(reply[at] | reply[at + 1] << 8);
}

TEST(Monitor, StepModeHoldsTheProgramBeforeItsFirstInstruction) {
    BoardSession s;
    s.load(stepProgram());
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
    Bytes state = s.exchange({'d'}, 8);
    ASSERT_EQ(state.size(), 8U);
    EXPECT_EQ(sumOf(state), 0U);
    EXPECT_EQ(pcOf(state, 1), 0x0000);
    EXPECT_EQ(Bytes(state.begin() + 3, state.begin() + 6), (Bytes{0x02, 0x01, 0x00}));
    EXPECT_EQ(state[6], 0x00); // PSW
    // The program's INT0 vector now jumps into the monitor.
    EXPECT_EQ(s.board.ram(0x0003), 0x02);
    EXPECT_GE(s.board.ram(0x0004), 0x80);
    Bytes regs = s.exchange({'S'}, 25);
    ASSERT_EQ(regs.size(), 25U);
    EXPECT_EQ(sumOf(regs), 0U);
    EXPECT_EQ(regs[8], 0x07);  // SP as after a reset
    EXPECT_EQ(regs[18], 0x81); // IE: EA and EX0, which the monitor's stepping uses
    EXPECT_EQ(regs[20], 0x11); // IP: PX0, and PS for the break frame
}

TEST(Monitor, StepsShowRegistersAndRamAsTheProgramSeesThem) {
    BoardSession s;
    s.load(stepProgram());
    std::vector<std::uint16_t> pcs;
    for (int i = 0; i < 7; ++i) {
        Bytes step = s.exchange({'s'}, 7);
        ASSERT_EQ(step.size(), 7U) << i;
        EXPECT_EQ(sumOf(step), 0U);
        pcs.push_back(pcOf(step, 0));
    }
    EXPECT_EQ(pcs,
              (std::vector<std::uint16_t>{0x0100, 0x0102, 0x0104, 0x0107, 0x010A, 0x010D, 0x010F}));
    Bytes regs = s.exchange({'S'}, 25);
    ASSERT_EQ(regs.size(), 25U);
    EXPECT_EQ(regs[0], 0x34);  // R0
    EXPECT_EQ(regs[8], 0x08);  // SP after PUSH ACC
    EXPECT_EQ(regs[9], 0x9A);  // DPL
    EXPECT_EQ(regs[10], 0x78); // DPH
    EXPECT_EQ(regs[21], 0x00); // PSW
    EXPECT_EQ(regs[22], 0x12); // ACC
    EXPECT_EQ(regs[23], 0x56); // B
    Bytes ram = s.exchange({'I'}, 129);
    ASSERT_EQ(ram.size(), 129U);
    EXPECT_EQ(sumOf(ram), 0U);
    EXPECT_EQ(ram[0x00], 0x34); // R0, parked by the monitor while it holds the program
    EXPECT_EQ(ram[0x08], 0x12); // the pushed ACC
    EXPECT_EQ(ram[0x30], 0xAB);
    EXPECT_EQ(s.board.cpu().iram[0x30], 0xAB);
    // The monitor's 4 bytes above SP: the return address 010FH, then ACC and PSW.
    EXPECT_EQ(ram[0x09], 0x0F);
    EXPECT_EQ(ram[0x0A], 0x01);
    // Stepping into the subroutine and out of it.
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0120);
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0121);
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0112);
    EXPECT_EQ(s.exchange({'S'}, 25)[22], 0x13);
}

TEST(Monitor, RunToAnAddressWithABreakpointAndByTracing) {
    BoardSession s;
    s.load(stepProgram());
    for (int i = 0; i < 8; ++i) {
        s.exchange({'s'}, 7); // up to the LCALL at 010FH
    }
    // Over the call to 0112H at full speed: the LCALL put there is gone afterwards.
    Bytes ack = s.exchange({'a', 0x12, 0x01}, 2);
    EXPECT_EQ(ack, (Bytes{0x06, 0x06}));
    Bytes state = s.exchange({'d'}, 8);
    EXPECT_EQ(pcOf(state, 1), 0x0112);
    EXPECT_EQ(Bytes(state.begin() + 3, state.begin() + 6), (Bytes{0x7F, 0x03, 0xDF}));
    EXPECT_EQ(s.board.ram(0x0112), 0x7F);
    EXPECT_EQ(s.exchange({'S'}, 25)[22], 0x13); // the subroutine ran
    // Over the DJNZ loop, with its breakpoint after the loop.
    s.exchange({'s'}, 7);
    EXPECT_EQ(s.exchange({'a', 0x16, 0x01}, 2), (Bytes{0x06, 0x06}));
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0116);
    // An address that is never reached: acknowledged, then nothing.
    EXPECT_EQ(s.exchange({'a', 0x00, 0x02}, 2, 50), Bytes{0x06});
    s.board.pressResetKey();
    s.run(testing::milliseconds(10));
    EXPECT_EQ(s.board.ram(0x0200), 0xFF); // the reset key took the breakpoint out again
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
}

TEST(Monitor, RunToAnAddressInTheEpromTraces) {
    BoardSession s;
    // 0000 LJMP 0100H / 0100 MOV A,#2 / LCALL DELAY_MS / SJMP $
    Bytes p(0x108, 0xFF);
    const Bytes code = {0x02, 0x01, 0x00};
    const Bytes main = {0x74, 0x02, 0x12, 0x81, 0x10, 0x80, 0xFE};
    std::copy(code.begin(), code.end(), p.begin());
    std::copy(main.begin(), main.end(), p.begin() + 0x100);
    s.load(p);
    s.exchange({'s'}, 7);
    s.exchange({'s'}, 7);
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x8110);      // into the entry table
    std::uint16_t routine = pcOf(s.exchange({'s'}, 7), 0); // DELAY_MS itself
    EXPECT_GT(routine, 0x812B);
    // To its POP B after the 2 ms loop, 20 bytes on: the EPROM takes no breakpoint, so every
    // instruction on the way is traced.
    auto target = static_cast<std::uint16_t>(routine + 20);
    std::uint64_t before = s.board.cycles();
    EXPECT_EQ(s.exchange({'a', static_cast<std::uint8_t>(target & 0xFF),
                          static_cast<std::uint8_t>(target >> 8)},
                         2, 5000),
              (Bytes{0x06, 0x06}));
    EXPECT_GT(s.board.cycles() - before, 10 * testing::milliseconds(2)); // traced: slower
    Bytes state = s.exchange({'d'}, 8);
    EXPECT_EQ(pcOf(state, 1), target);
    EXPECT_EQ(state[3], 0xD0); // POP
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), target + 2);
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
    // Tracing towards an address never reached: the break frame ends it.
    EXPECT_EQ(s.exchange({'a', 0xF0, 0xFF}, 2, 50), Bytes{0x06});
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0105); // SJMP $ after the routine
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
}

TEST(Monitor, FreeRunAndQuit) {
    BoardSession s;
    s.load(stepProgram());
    s.exchange({'s'}, 7);
    EXPECT_EQ(s.exchange({'R'}, 1), Bytes{0x06});
    s.run(testing::milliseconds(5));
    EXPECT_EQ(s.board.cpu().pc, 0x0116); // caught in SJMP $
    EXPECT_EQ(s.board.modeLatch() & MODE_STEP, 0);
    EXPECT_EQ(s.exchange({'T'}, 1, 50), Bytes{}); // the monitor is not listening
    s.board.pressResetKey();
    s.run(testing::milliseconds(5));
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    // R from the command loop starts the program at 0000H.
    EXPECT_EQ(s.exchange({'R'}, 1), Bytes{0x06});
    s.run(testing::milliseconds(5));
    EXPECT_EQ(s.board.cpu().pc, 0x0116);
    // Q in step mode goes back to the command loop.
    s.board.pressResetKey();
    s.run(testing::milliseconds(5));
    s.load(stepProgram());
    EXPECT_EQ(s.exchange({'Q'}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    EXPECT_EQ(s.board.cpu().interruptLevelsActive(), 0);
}

// The break frame b holds a program that runs free or towards an address that it never
// reaches; the serial interrupt takes it, through the LJMP the monitor put at 0023H.
TEST(Monitor, TheBreakFrameStopsARunningProgram) {
    BoardSession s;
    s.load(stepProgram());
    for (int i = 0; i < 9; ++i) {
        s.exchange({'s'}, 7); // to the DJNZ loop's MOV R7,#3 at 0112H
    }
    // A run to an address never reached: the breakpoint goes when the break comes.
    EXPECT_EQ(s.exchange({'a', 0x00, 0x02}, 2, 50), Bytes{0x06});
    EXPECT_EQ(s.board.ram(0x0200), 0x12); // the LCALL planted
    EXPECT_EQ(s.board.ram(0x0023), 0x02); // and the break handler's LJMP
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    EXPECT_EQ(s.board.ram(0x0200), 0xFF);
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0116); // in SJMP $
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0116); // stepping goes on
    // A free run, stopped; and b while held is answered all the same.
    EXPECT_EQ(s.exchange({'R'}, 1), Bytes{0x06});
    s.run(testing::milliseconds(20));
    EXPECT_EQ(s.exchange({'T'}, 1, 50), Bytes{}); // not listening: the program runs
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
    Bytes regs = s.exchange({'S'}, 25);
    EXPECT_EQ(regs[8], 0x08); // the program's SP: the monitor's 4 bytes are above it
    // A damaged break frame: the program runs on.
    EXPECT_EQ(s.exchange({'R'}, 1), Bytes{0x06});
    EXPECT_EQ(s.send({'b', 0x00}, 1, 100), Bytes{});
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    // R from the command loop starts the program with the break handler in place too.
    EXPECT_EQ(s.exchange({'Q'}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange({'R'}, 1), Bytes{0x06});
    s.run(testing::milliseconds(20));
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0116);
}

TEST(Monitor, DamagedPartialAndUnknownFrames) {
    BoardSession s;
    EXPECT_EQ(s.send({'T', 0x00}, 1), Bytes{0x15});        // a bad check byte
    EXPECT_EQ(s.send({'P', 0x00, 0x00}, 1, 100), Bytes{}); // cut short: dropped after 50 ms
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    EXPECT_EQ(s.exchange({'s'}, 1, 100), Bytes{}); // not a command of the command loop
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    s.load(stepProgram());
    EXPECT_EQ(s.exchange({'V'}, 1, 100), Bytes{}); // not a command of step mode
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
}

TEST(Monitor, DownloadsAreVerifiedAndKeepOutOfTheMonitorsPage) {
    BoardSession s;
    Bytes block(256);
    for (int i = 0; i < 256; ++i) {
        block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(s.exchange({'P', 0x00, 0x80, 0x7E}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange(block, 1), Bytes{0x06});
    EXPECT_EQ(s.board.ram(0x7E80), 0x00);
    EXPECT_EQ(s.board.ram(0x7EFF), 0x7F);
    EXPECT_EQ(s.board.ram(0x7F18), static_cast<std::uint8_t>('C')); // the monitor's variables stay
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    // A data frame whose check byte is wrong is refused.
    EXPECT_EQ(s.exchange({'P', 0x10, 0x00, 0x10}, 1), Bytes{0x06});
    Bytes bad(16, 0x11);
    bad.push_back(0x00);
    EXPECT_EQ(s.send(bad, 1), Bytes{0x15});
    // A short block (length 16).
    EXPECT_EQ(s.exchange({'P', 0x10, 0x00, 0x10}, 1), Bytes{0x06});
    EXPECT_EQ(s.exchange(Bytes(16, 0x22), 1), Bytes{0x06});
    EXPECT_EQ(s.board.ram(0x100F), 0x22);
    EXPECT_EQ(s.board.ram(0x1010), 0xFF);
}

// 0000 LJMP 0100H
// 0100 MOV R7,#3 / INC A / MOV R0,A / DJNZ R7,0102H / LCALL 0120H / SJMP $
// 0120 INC R5 / RET
Bytes loopProgram() {
    Bytes p(0x123, 0xFF);
    const Bytes start = {0x02, 0x01, 0x00};
    const Bytes main = {0x7F, 0x03, 0x04, 0xF8, 0xDF, 0xFC, 0x12, 0x01, 0x20, 0x80, 0xFE};
    const Bytes sub = {0x0D, 0x22};
    std::copy(start.begin(), start.end(), p.begin());
    std::copy(main.begin(), main.end(), p.begin() + 0x100);
    std::copy(sub.begin(), sub.end(), p.begin() + 0x120);
    return p;
}

// The breakpoints of B as a frame: the addresses, the rest of the 16 FFFFH.
Bytes breakFrame(const std::vector<std::uint16_t>& addresses) {
    Bytes frame = {'B'};
    for (std::size_t i = 0; i < 16; ++i) {
        std::uint16_t a = i < addresses.size() ? addresses[i] : 0xFFFF;
        frame.push_back(static_cast<std::uint8_t>(a & 0xFF));
        frame.push_back(static_cast<std::uint8_t>(a >> 8));
    }
    return frame;
}

Bytes goFrame(std::uint16_t target, bool traced) {
    return {'G', static_cast<std::uint8_t>(target & 0xFF), static_cast<std::uint8_t>(target >> 8),
            static_cast<std::uint8_t>(traced ? 1 : 0)};
}

TEST(Monitor, KnowsItsExtras) {
    BoardSession s;
    s.load(loopProgram());
    Bytes extras = s.exchange({'K'}, 3);
    EXPECT_EQ(extras, (Bytes{0x01, 0x10, 0xEF}));
}

// Runs stop at the first breakpoint reached, by traps or by tracing, and answer which one;
// the program's bytes are its own again whenever it is held.
TEST(Monitor, RunsStopAtBreakpoints) {
    for (bool traced : {false, true}) {
        BoardSession s;
        s.load(loopProgram());
        ASSERT_EQ(s.exchange(breakFrame({0x0103, 0x0120}), 1), Bytes{0x06});
        EXPECT_EQ(s.exchange(goFrame(0xFFFF, traced), 2), (Bytes{0x06, '0'})) << traced;
        EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0103);
        EXPECT_EQ(s.board.ram(0x0103), 0xF8);
        EXPECT_EQ(s.board.ram(0x0104), 0xDF);
        for (int pass = 2; pass <= 3; ++pass) {
            // Off the breakpoint and out of the 3 bytes its trap covers, then round the loop.
            s.exchange({'s'}, 7);
            s.exchange({'s'}, 7);
            EXPECT_EQ(s.exchange(goFrame(0xFFFF, traced), 2), (Bytes{0x06, '0'})) << pass;
            EXPECT_EQ(s.exchange({'S'}, 25)[22], pass) << pass; // ACC: the pass
        }
        s.exchange({'s'}, 7);
        s.exchange({'s'}, 7);
        EXPECT_EQ(s.exchange(goFrame(0xFFFF, traced), 2), (Bytes{0x06, '1'})); // in the routine
        EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0120);
        EXPECT_EQ(s.board.ram(0x0120), 0x0D);
        // The target reached: 06H. (No trap may cover where the program stands: at 0121H
        // it would run into the middle of the one at 0120H.)
        s.exchange({'s'}, 7);
        ASSERT_EQ(s.exchange(breakFrame({0x0103}), 1), Bytes{0x06});
        EXPECT_EQ(s.exchange(goFrame(0x0109, traced), 2), (Bytes{0x06, 0x06}));
        EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0109);
        EXPECT_EQ(s.exchange({'S'}, 25)[5], 0x01); // R5: the routine ran once
        EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
    }
}

TEST(Monitor, TrapsGoWhenTheRunIsStoppedOrTheBoardReset) {
    BoardSession s;
    s.load(loopProgram());
    ASSERT_EQ(s.exchange(breakFrame({0x0200, 0x0300}), 1), Bytes{0x06});
    EXPECT_EQ(s.exchange(goFrame(0x0400, false), 2, 50), Bytes{0x06}); // none is reached
    EXPECT_EQ(s.board.ram(0x0200), 0x12);
    EXPECT_EQ(s.board.ram(0x0400), 0x12);
    EXPECT_EQ(s.exchange({'b'}, 1), Bytes{0x06});
    for (std::uint16_t a : {0x0200, 0x0201, 0x0202, 0x0300, 0x0400}) {
        EXPECT_EQ(s.board.ram(a), 0xFF) << a;
    }
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0109);
    EXPECT_EQ(s.exchange(goFrame(0xFFFF, false), 1, 50), Bytes{0x06});
    s.board.pressResetKey();
    s.run(testing::milliseconds(10));
    EXPECT_EQ(s.board.ram(0x0300), 0xFF);
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'C'});
    // A breakpoint from 7F00H up refuses the list, and a run then has none.
    s.load(loopProgram());
    EXPECT_EQ(s.exchange(breakFrame({0x0103, 0x8100}), 1), Bytes{0x15});
    EXPECT_EQ(s.exchange(goFrame(0x0109, false), 2), (Bytes{0x06, 0x06}));
    // a forgets the breakpoints of B.
    s.load(loopProgram());
    ASSERT_EQ(s.exchange(breakFrame({0x0103}), 1), Bytes{0x06});
    EXPECT_EQ(s.exchange({'a', 0x09, 0x01}, 2), (Bytes{0x06, 0x06}));
}

TEST(Monitor, WritesValuesAsTheProgramSeesThem) {
    BoardSession s;
    s.load(stepProgram());
    for (int i = 0; i < 7; ++i) {
        s.exchange({'s'}, 7); // to the LCALL at 010FH: SP 08H, the monitor's bytes 09H-0CH
    }
    auto write = [&s](std::uint8_t address, std::uint8_t value) {
        return s.exchange({'W', address, value}, 1);
    };
    const Bytes ack = {0x06};
    const Bytes nak = {0x15};
    EXPECT_EQ(write(0x30, 0x55), ack);
    EXPECT_EQ(write(0x03, 0x77), ack); // R3 of bank 0, parked
    EXPECT_EQ(write(0x09, 0x00), nak); // the monitor's return address
    EXPECT_EQ(write(0x0C, 0x00), nak);
    EXPECT_EQ(write(0x0D, 0x66), ack); // above them
    EXPECT_EQ(write(0xE0, 0x42), ack); // ACC
    EXPECT_EQ(write(0xD0, 0x40), ack); // PSW: F0
    EXPECT_EQ(write(0xF0, 0x99), ack); // B
    EXPECT_EQ(write(0x82, 0x34), ack); // DPL
    EXPECT_EQ(write(0x83, 0x12), ack); // DPH
    EXPECT_EQ(write(0x90, 0x0F), ack); // P1
    EXPECT_EQ(write(0xA8, 0x8A), ack); // IE
    EXPECT_EQ(write(0x89, 0x01), ack); // TMOD: timer 0 only, timer 1 stays the line's
    EXPECT_EQ(write(0x98, 0x00), nak); // SCON: the line's
    EXPECT_EQ(write(0x8D, 0x00), nak); // TH1
    EXPECT_EQ(s.board.cpu().sfr(core51::IE) & 0x80, 0); // EA stays off while held
    EXPECT_EQ(s.board.port1(), 0x0F);
    EXPECT_EQ(s.board.cpu().sfr(core51::TMOD), 0x21);
    Bytes regs = s.exchange({'S'}, 25);
    EXPECT_EQ(regs[3], 0x77);
    EXPECT_EQ(regs[9], 0x34);
    EXPECT_EQ(regs[10], 0x12);
    EXPECT_EQ(regs[18], 0x8B); // EX0 kept: the monitor steps through INT0
    EXPECT_EQ(regs[21], 0x40);
    EXPECT_EQ(regs[22], 0x42);
    EXPECT_EQ(regs[23], 0x99);
    Bytes ram = s.exchange({'I'}, 129);
    EXPECT_EQ(ram[0x30], 0x55);
    EXPECT_EQ(ram[0x03], 0x77);
    EXPECT_EQ(ram[0x0D], 0x66);
    EXPECT_EQ(s.exchange({'d'}, 8)[6], 0x40); // PSW in the state too
    // SP moves the monitor's 4 bytes with it: the program goes on where it was.
    EXPECT_EQ(write(0x81, 0x7C), nak);
    EXPECT_EQ(write(0x81, 0x40), ack);
    EXPECT_EQ(s.exchange({'S'}, 25)[8], 0x40);
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0120); // LCALL 0120H, its return on the new stack
    EXPECT_EQ(s.board.cpu().iram[0x41], 0x12);
    regs = s.exchange({'S'}, 25);
    EXPECT_EQ(regs[3], 0x77); // R3 went back into the bank for the step, and is parked again
    EXPECT_EQ(regs[22], 0x42);
    // J: the program goes on from the address.
    EXPECT_EQ(s.exchange({'J', 0x16, 0x01}, 1), ack);
    EXPECT_EQ(pcOf(s.exchange({'d'}, 8), 1), 0x0116);
    EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0116); // SJMP $
}

TEST(Monitor, ReadsExternalData) {
    BoardSession s;
    s.load(stepProgram());
    EXPECT_EQ(s.exchange({'X', 0x00, 0x01, 0x04}, 5), (Bytes{0x74, 0x12, 0x78, 0x34, 0xCE}));
    Bytes page = s.exchange({'X', 0x00, 0x01, 0x00}, 257);
    ASSERT_EQ(page.size(), 257U);
    EXPECT_EQ(sumOf(page), 0U);
    EXPECT_EQ(page[0x20], 0x04); // 0120H: INC A
    EXPECT_EQ(page[0x30], 0xFF);
    EXPECT_EQ(s.exchange({'T'}, 1), Bytes{'M'});
}

// The stopwatch counts the program's cycles, the routines it calls included, and none of the
// monitor's between steps.
TEST(Monitor, TheStopwatchCountsTheProgramsOwnCycles) {
    BoardSession s;
    // 0000 LJMP 0100H / 0100 MOV A,#10 / LCALL DELAY_MS / NOP / SJMP $
    Bytes p(0x108, 0xFF);
    const Bytes code = {0x02, 0x01, 0x00};
    const Bytes main = {0x74, 0x0A, 0x12, 0x81, 0x10, 0x00, 0x80, 0xFE};
    std::copy(code.begin(), code.end(), p.begin());
    std::copy(main.begin(), main.end(), p.begin() + 0x100);
    s.load(p);
    s.board.resetStopwatch();
    s.exchange({'s'}, 7); // LJMP: 2 cycles
    EXPECT_EQ(s.board.stopwatch().total(), 2U);
    EXPECT_EQ(s.board.stopwatch().sinceStop(), 2U);
    s.exchange({'s'}, 7); // MOV A,#10: 1
    EXPECT_EQ(s.board.stopwatch().total(), 3U);
    EXPECT_EQ(s.exchange({'a', 0x05, 0x01}, 2), (Bytes{0x06, 0x06})); // over the call
    double ms = static_cast<double>(s.board.stopwatch().sinceStop()) * 1000.0 /
                static_cast<double>(CYCLES_PER_SECOND);
    EXPECT_NEAR(ms, 10.0, 0.05);
    std::uint64_t total = s.board.stopwatch().total();
    s.exchange({'s'}, 7); // NOP
    EXPECT_EQ(s.board.stopwatch().total(), total + 1);
    EXPECT_EQ(s.board.stopwatch().sinceStop(), 1U);
}

TEST(Monitor, EveryImageAnswersWithItsOwnText) {
    struct Case {
        int model;
        int version;
        const char* ident;
    };
    const Case cases[] = {
        {1, 22, "Makerlabs TRNK-1 v1 s2.2"}, {1, 23, "Makerlabs TRNK-1 v1 s2.3"},
        {1, 24, "Makerlabs TRNK-1 v1 s2.4"}, {1, 30, "Makerlabs TRNK-1 v3 s3.0"},
        {2, 22, "Makerlabs TRNK-P v1 s2.2"}, {2, 24, "Makerlabs TRNK-P v1 s2.4"},
        {3, 22, "Makerlabs TRNK-L v1 s2.2"}, {3, 23, "Makerlabs TRNK-L v1 s2.3"},
        {3, 24, "Makerlabs TRNK-L v1 s2.4"}, {4, 22, "Makerlabs TRNK-M v1 s2.2"},
        {4, 23, "Makerlabs TRNK-M v1 s2.3"},
    };
    for (const auto& c : cases) {
        BoardSession s(c.model, c.version);
        Bytes ident = s.exchange({'V'}, 25);
        ASSERT_EQ(ident.size(), 25U) << c.ident;
        EXPECT_EQ(std::string(ident.begin(), ident.begin() + 24), c.ident);
        EXPECT_EQ(sumOf(ident), 0x4DU) << c.ident;
        // A short session: load, two steps, the registers.
        s.load(stepProgram());
        EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0100) << c.ident;
        EXPECT_EQ(pcOf(s.exchange({'s'}, 7), 0), 0x0102) << c.ident;
        EXPECT_EQ(s.exchange({'S'}, 25)[22], 0x12) << c.ident;
        EXPECT_EQ(s.exchange({'K'}, 3), (Bytes{0x01, 0x10, 0xEF})) << c.ident;
        ASSERT_EQ(s.exchange(breakFrame({0x0120}), 1), Bytes{0x06}) << c.ident;
        EXPECT_EQ(s.exchange(goFrame(0xFFFF, false), 2), (Bytes{0x06, '0'})) << c.ident;
    }
}

} // namespace
} // namespace board
