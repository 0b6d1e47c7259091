// Timers, the serial port, external interrupts, the interrupt system and the power modes,
// against the rules of the 8051 data sheet.
#include "cpu51.h"

#include <gtest/gtest.h>
#include <vector>

namespace core51 {
namespace {

struct Line : Board51 {
    void serialSent(std::uint8_t byte, bool ninth, std::uint64_t cycle) override {
        sent.push_back({byte, ninth, cycle});
    }
    std::uint8_t serialShiftIn() override { return 0x3C; }
    struct Sent {
        std::uint8_t byte;
        bool ninth;
        std::uint64_t cycle;
    };
    std::vector<Sent> sent;
};

struct Machine {
    Machine() : cpu(code.data(), line) {}
    void load(std::initializer_list<int> bytes, std::uint16_t at = 0) {
        for (int b : bytes) {
            code[at++] = static_cast<std::uint8_t>(b);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            cpu.step();
        }
    }
    std::array<std::uint8_t, 65536> code{}; // NOPs where nothing is loaded
    Line line;
    Cpu51 cpu;
};

TEST(Timers, ModesZeroToThree) {
    struct Case {
        const char* name;
        int tmod;
        int th, tl;
        int cycles; // NOPs run with the timer on
        int flags;  // TCON overflow flags expected
        int thAfter, tlAfter;
    };
    const Case cases[] = {
        {"mode 1 16-bit", 0x01, 0xFF, 0xFE, 2, TF0, 0x00, 0x00},
        {"mode 1 no overflow", 0x01, 0x12, 0x34, 3, 0, 0x12, 0x37},
        {"mode 0 13-bit", 0x00, 0xFF, 0x1E, 2, TF0, 0x00, 0x00},
        {"mode 0 TL's top bits stay", 0x00, 0x00, 0xFF, 1, 0, 0x01, 0xE0},
        {"mode 2 reloads", 0x02, 0x80, 0xFF, 3, TF0, 0x80, 0x82},
        {"mode 3 TL0 counts, TH0 needs TR1", 0x03, 0xFF, 0xFF, 1, TF0, 0xFF, 0x00},
    };
    for (const auto& c : cases) {
        Machine m;
        m.cpu.setSfr(TMOD, static_cast<std::uint8_t>(c.tmod));
        m.cpu.setSfr(TH0, static_cast<std::uint8_t>(c.th));
        m.cpu.setSfr(TL0, static_cast<std::uint8_t>(c.tl));
        m.cpu.setSfr(TCON, 0x10); // TR0
        m.steps(c.cycles);
        EXPECT_EQ(m.cpu.sfr(TCON) & (TF0 | TF1), c.flags) << c.name;
        EXPECT_EQ(m.cpu.sfr(TH0), c.thAfter) << c.name;
        EXPECT_EQ(m.cpu.sfr(TL0), c.tlAfter) << c.name;
    }
    // Mode 3: TH0 is a timer of its own, run by TR1, and it sets TF1.
    Machine m;
    m.cpu.setSfr(TMOD, 0x03);
    m.cpu.setSfr(TH0, 0xFE);
    m.cpu.setSfr(TCON, 0x40); // TR1 only
    m.steps(2);
    EXPECT_EQ(m.cpu.sfr(TCON) & TF1, TF1);
    EXPECT_EQ(m.cpu.sfr(TL0), 0x00);
}

TEST(Timers, GateAndCounterInputs) {
    Machine m;
    m.cpu.setSfr(TMOD, 0x09); // timer 0: GATE, mode 1
    m.cpu.setSfr(TCON, 0x10);
    m.cpu.setPortPins(3, 0xFB); // INT0 low: the gate is shut
    m.steps(5);
    EXPECT_EQ(m.cpu.sfr(TL0), 0);
    m.cpu.setPortPins(3, 0xFF);
    m.steps(5);
    EXPECT_EQ(m.cpu.sfr(TL0), 5);

    Machine counter;
    counter.cpu.setSfr(TMOD, 0x50); // timer 1 as a counter, mode 1
    counter.cpu.setSfr(TCON, 0x40);
    for (int i = 0; i < 3; ++i) {
        counter.cpu.setPortPins(3, 0xDF); // T1 falls
        counter.steps(2);
        counter.cpu.setPortPins(3, 0xFF);
        counter.steps(2);
    }
    EXPECT_EQ(counter.cpu.sfr(TL1), 3);
}

// Timers that count only machine cycles take an instruction's cycles at once and are left
// uncounted between overflows; gated ones (the gate held open) go cycle by cycle. Both must
// give the same machine at every step: counts, flags, interrupts, what the program reads.
TEST(Timers, CountedAtOnceAsCycleByCycle) {
    auto load = [](Machine& m, int tmod) {
        m.load({0x02, 0x00, 0x30});                         // LJMP 0030H
        m.load({0x75, 0x8C, 0xFF, 0x05, 0x30, 0x32}, 0x0B); // T0: MOV TH0,#FFH; INC 30H; RETI
        m.load({0xE5, 0x8C, 0x05, 0x31, 0x32}, 0x1B);       // T1: MOV A,TH0; INC 31H; RETI
        m.load({0x75, 0x89, tmod,                           // MOV TMOD,#tmod
                0x75, 0x8C, 0xFF,                           // MOV TH0,#FFH
                0x75, 0x8A, 0xF0,                           // MOV TL0,#F0H
                0x75, 0x8D, 0xF8,                           // MOV TH1,#F8H
                0x75, 0x8B, 0xF8,                           // MOV TL1,#F8H
                0x75, 0xA8, 0x8A,                           // MOV IE,#8AH
                0xD2, 0x8C, 0xD2, 0x8E,                     // SETB TR0; SETB TR1
                0xA4, 0xE5, 0x8A, 0x00,                     // MUL AB; MOV A,TL0; NOP
                0x84, 0x80, 0xF9},                          // DIV AB; SJMP back to MUL
               0x30);
    };
    for (int tmod : {0x21, 0x20, 0x22, 0x11, 0x01}) {
        Machine counted;
        Machine gated; // GATE set and INT0/INT1 high: the timers run, watched cycle by cycle
        load(counted, tmod);
        load(gated, tmod | 0x88);
        for (int i = 0; i < 3000; ++i) {
            counted.cpu.step();
            gated.cpu.step();
            ASSERT_EQ(counted.cpu.pc, gated.cpu.pc) << "TMOD " << tmod << " step " << i;
            ASSERT_EQ(counted.cpu.cycles, gated.cpu.cycles) << "TMOD " << tmod << " step " << i;
            for (Sfr r : {TCON, TL0, TH0, TL1, TH1, ACC}) {
                ASSERT_EQ(counted.cpu.sfr(r), gated.cpu.sfr(r))
                    << "TMOD " << tmod << " step " << i << " SFR " << int(r);
            }
            ASSERT_EQ(counted.cpu.iram, gated.cpu.iram) << "TMOD " << tmod << " step " << i;
        }
        EXPECT_GT(counted.cpu.iram[0x30] + counted.cpu.iram[0x31], 10) << "TMOD " << tmod;
    }
}

TEST(Interrupts, TimerOverflowVectorsAndClearsItsFlag) {
    Machine m;
    m.load({0x32}, 0x000B); // RETI
    m.cpu.setSfr(TMOD, 0x01);
    m.cpu.setSfr(TH0, 0xFF);
    m.cpu.setSfr(TL0, 0xFF);
    m.cpu.setSfr(IE, 0x82);
    m.cpu.setSfr(TCON, 0x10);
    m.steps(1); // NOP; TF0 set in its (only and so last) cycle
    EXPECT_EQ(m.cpu.pc, 1);
    m.steps(1); // the flag was set before this NOP's last cycle ended: served after it
    EXPECT_EQ(m.cpu.pc, 2);
    m.steps(1); // vectoring, then the RETI
    EXPECT_EQ(m.cpu.pc, 2);
    EXPECT_EQ(m.cpu.sfr(TCON) & TF0, 0);
    EXPECT_EQ(m.cpu.interruptLevelsActive(), 0);
}

TEST(Interrupts, PrioritiesAndPollingOrder) {
    Machine m;
    m.load({0x00, 0x80, 0xFE}, 0x0003); // INT0 handler: NOP, SJMP $ (stays in it)
    m.load({0x32}, 0x000B);
    m.cpu.setSfr(IE, 0x83);          // EX0, ET0
    m.cpu.setSfr(TCON, 0x21 | 0x02); // TF0 and IE0 both set, INT0 edge-triggered
    m.steps(2);
    // Same level: IE0 comes first in the polling order.
    EXPECT_GE(m.cpu.pc, 0x0003);
    EXPECT_LE(m.cpu.pc, 0x0005);
    EXPECT_EQ(m.cpu.sfr(TCON) & IE0, 0); // edge mode: cleared on vectoring
    m.steps(3);
    EXPECT_LE(m.cpu.pc, 0x0005); // the low-level TF0 waits
    EXPECT_EQ(m.cpu.sfr(TCON) & TF0, TF0);

    Machine high;
    high.load({0x80, 0xFE}, 0x0003);
    high.load({0x32}, 0x000B);
    high.cpu.setSfr(IP, 0x02); // timer 0 high priority
    high.cpu.setSfr(IE, 0x83);
    high.cpu.setSfr(TCON, 0x01 | 0x02);
    high.steps(3);
    ASSERT_LE(high.cpu.pc, 0x0004); // in the low-priority INT0 handler
    high.cpu.setSfr(TCON, static_cast<std::uint8_t>(high.cpu.sfr(TCON) | TF0));
    high.steps(3);
    EXPECT_EQ(high.cpu.sfr(TCON) & TF0, 0); // the high-priority timer interrupt got in
    EXPECT_EQ(high.cpu.interruptLevelsActive(), 1);
}

TEST(Interrupts, LevelTriggeredInt0RunsOneMainInstructionPerEntry) {
    // The monitor's single steps: INT0 held low, the handler ends in RETI, and exactly one
    // instruction of the main program runs between two entries.
    Machine m;
    m.load({0x02, 0x01, 0x00});                           // LJMP 0100H
    m.load({0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, 0x0100); // INC R0, six times
    m.load({0x05, 0x30, 0x32}, 0x0003);                   // INT0: INC 30H, RETI
    m.cpu.setSfr(IE, 0x81);
    m.cpu.setPortPins(3, 0xFB); // INT0 low, level-triggered (IT0 = 0)
    int entries = 0;
    std::vector<int> mainSteps;
    for (int i = 0; i < 40 && m.cpu.pc < 0x0106; ++i) {
        std::uint8_t before = m.cpu.iram[0];
        m.cpu.step();
        entries = m.cpu.iram[0x30];
        if (m.cpu.iram[0] != before) {
            mainSteps.push_back(entries);
        }
    }
    ASSERT_EQ(mainSteps.size(), 6U);
    for (std::size_t i = 1; i < mainSteps.size(); ++i) {
        EXPECT_EQ(mainSteps[i] - mainSteps[i - 1], 1) << "one handler entry between steps";
    }
    EXPECT_EQ(m.cpu.sfr(TCON) & IE0, IE0); // level mode: the flag follows the pin
    m.cpu.setPortPins(3, 0xFF);
    EXPECT_EQ(m.cpu.sfr(TCON) & IE0, 0);
}

TEST(Interrupts, AWriteToIeLetsOneMoreInstructionRun) {
    Machine m;
    m.load({0x75, 0xA8, 0x82, 0x00, 0x00}); // MOV IE,#82H, NOP, NOP
    m.load({0x80, 0xFE}, 0x000B);
    m.cpu.setSfr(TCON, TF0);
    m.steps(1);
    EXPECT_EQ(m.cpu.pc, 3);
    m.steps(1); // the NOP after the write still runs
    EXPECT_EQ(m.cpu.pc, 4);
    m.steps(1);
    EXPECT_EQ(m.cpu.pc, 0x000B);
}

// Instructions that see no request poll nothing until a flag or IE changes; whichever way a
// flag goes up, the instruction after the one that raised it still runs, then it is served.
TEST(Interrupts, AFlagRaisedWhileNothingWasAskedIsServedAfterOneMoreInstruction) {
    struct Raise {
        const char* how;
        std::initializer_list<int> instruction; // none: the board drives a pin
        std::uint8_t ie;
        std::uint8_t tcon;
        std::uint8_t pins3;
        std::uint16_t vector;
    };
    const Raise cases[] = {
        {"SETB TF0", {0xD2, 0x8D}, 0x82, 0x00, 0xFF, 0x000B},
        {"ORL TCON,#20H", {0x43, 0x88, 0x20}, 0x82, 0x00, 0xFF, 0x000B},
        {"MOV TCON,#80H", {0x75, 0x88, 0x80}, 0x88, 0x00, 0xFF, 0x001B},
        {"SETB TI", {0xD2, 0x99}, 0x90, 0x00, 0xFF, 0x0023},
        {"MOV SCON,#01H", {0x75, 0x98, 0x01}, 0x90, 0x00, 0xFF, 0x0023},
        {"INT0 falls, edge-triggered", {}, 0x81, IT0, 0xFB, 0x0003},
        {"INT1 held low, level-triggered", {}, 0x84, 0x00, 0xF7, 0x0013},
    };
    for (const Raise& c : cases) {
        SCOPED_TRACE(c.how);
        Machine m;
        m.load({0x00, 0x00}); // NOPs that ask for nothing
        m.load(c.instruction, 2);
        m.load({0x80, 0xFE}, c.vector); // the handler: SJMP $
        m.cpu.setSfr(TCON, c.tcon);
        m.cpu.setSfr(IE, c.ie);
        m.steps(2);
        if (c.instruction.size() == 0) {
            m.cpu.setPortPins(3, c.pins3);
        } else {
            m.steps(1);
        }
        auto raisedAt = m.cpu.pc;
        m.steps(1);
        EXPECT_EQ(m.cpu.pc, raisedAt + 1) << "one more instruction";
        m.steps(1);
        EXPECT_EQ(m.cpu.pc, c.vector) << "then the handler";
    }

    // A RETI blocks only the vectoring right after it, however long ago it ran: timer 1
    // overflows in the first cycle of the third INC DPTR after the handler's RETI, and is
    // served right after that instruction.
    Machine m;
    m.load({0x02, 0x01, 0x00});               // LJMP 0100H (cycles 0-1)
    m.load({0x00, 0x00, 0x32}, 0x000B);       // timer 0: NOP, NOP, RETI (vectoring and all: 2-7)
    m.load({0x80, 0xFE}, 0x001B);             // timer 1: SJMP $
    m.load({0xA3, 0xA3, 0xA3, 0xA3}, 0x0100); // INC DPTR (8-9, 10-11, 12-13, ...)
    m.cpu.setSfr(TMOD, 0x10);
    m.cpu.setSfr(TH1, 0xFF);
    m.cpu.setSfr(TL1, 0xF3); // the 13th cycle overflows it
    m.cpu.setSfr(TCON, TF0 | TR1);
    m.cpu.setSfr(IE, 0x8A);
    m.steps(4 + 3);
    ASSERT_EQ(m.cpu.pc, 0x0103);
    m.steps(1);
    EXPECT_EQ(m.cpu.pc, 0x001B);
}

TEST(Serial, Mode1At57600BaudFromTimer1) {
    Machine m;
    m.cpu.setSfr(TMOD, 0x20); // timer 1 mode 2
    m.cpu.setSfr(TH1, 0xFF);
    m.cpu.setSfr(TL1, 0xFF);
    m.cpu.setSfr(PCON, 0x80); // SMOD: an overflow each machine cycle, 16 a bit
    m.cpu.setSfr(TCON, 0x40);
    m.cpu.setSfr(SCON, 0x50);   // mode 1, REN
    m.load({0x75, 0x99, 0x41}); // MOV SBUF,#41H
    m.steps(1);
    std::uint64_t start = m.cpu.cycles;
    while ((m.cpu.sfr(SCON) & TI) == 0 && m.cpu.cycles < 1000) {
        m.cpu.step();
    }
    ASSERT_EQ(m.line.sent.size(), 1U);
    EXPECT_EQ(m.line.sent[0].byte, 0x41);
    // TI with the stop bit, the 10th bit time of 16 machine cycles: 1 bit = 1/57600 s.
    EXPECT_NEAR(static_cast<double>(m.cpu.cycles - start), 10 * 16, 16);
    // A byte written at TI waits for the stop bit: ten bits a byte, back to back.
    m.cpu.setSfr(SCON, 0x50);
    m.cpu.setSfr(SBUF, 0x42);
    start = m.cpu.cycles;
    while ((m.cpu.sfr(SCON) & TI) == 0 && m.cpu.cycles < start + 1000) {
        m.cpu.step();
    }
    EXPECT_NEAR(static_cast<double>(m.cpu.cycles - start), 10 * 16, 3);

    m.cpu.receiveSerial(0x5A);
    start = m.cpu.cycles;
    while ((m.cpu.sfr(SCON) & RI) == 0 && m.cpu.cycles < start + 1000) {
        m.cpu.step();
    }
    EXPECT_NEAR(static_cast<double>(m.cpu.cycles - start), 10 * 16, 17);
    EXPECT_EQ(m.cpu.receiveBuffer(), 0x5A);
    EXPECT_EQ(m.cpu.sfr(SCON) & 0x04, 0x04); // RB8: the stop bit

    // With RI still set, a further byte is lost.
    m.cpu.receiveSerial(0x66);
    m.steps(200);
    EXPECT_EQ(m.cpu.receiveBuffer(), 0x5A);
}

TEST(Serial, Modes0To3AndTheMultiprocessorBit) {
    Machine zero;
    zero.cpu.setSfr(SCON, 0x00);
    zero.load({0x75, 0x99, 0x12});
    zero.steps(1);
    zero.steps(8);
    EXPECT_EQ(zero.cpu.sfr(SCON) & TI, TI); // eight bits at one a machine cycle
    Machine rx;
    rx.cpu.setSfr(SCON, 0x10); // mode 0 with REN: reception starts
    rx.steps(10);
    EXPECT_EQ(rx.cpu.sfr(SCON) & RI, RI);
    EXPECT_EQ(rx.cpu.receiveBuffer(), 0x3C);

    Machine three;
    three.cpu.setSfr(TMOD, 0x20);
    three.cpu.setSfr(TH1, 0xFF);
    three.cpu.setSfr(TL1, 0xFF);
    three.cpu.setSfr(PCON, 0x80);
    three.cpu.setSfr(TCON, 0x40);
    three.cpu.setSfr(SCON, 0xF0 | 0x08); // mode 3, SM2, REN, TB8
    three.load({0x75, 0x99, 0x77});
    three.steps(300);
    ASSERT_EQ(three.line.sent.size(), 1U);
    EXPECT_TRUE(three.line.sent[0].ninth);
    three.cpu.receiveSerial(0x01, false); // SM2: a frame with the ninth bit 0 is ignored
    three.steps(300);
    EXPECT_EQ(three.cpu.sfr(SCON) & RI, 0);
    three.cpu.receiveSerial(0x02, true);
    three.steps(300);
    EXPECT_EQ(three.cpu.sfr(SCON) & RI, RI);
    EXPECT_EQ(three.cpu.receiveBuffer(), 0x02);

    Machine two;
    two.cpu.setSfr(SCON, 0x90); // mode 2: fosc/64, 11 bits
    two.cpu.receiveSerial(0x33, false);
    two.steps(100);
    EXPECT_EQ(two.cpu.sfr(SCON) & RI, RI);
    EXPECT_EQ(two.cpu.sfr(SCON) & 0x04, 0); // RB8 is the ninth bit
}

// When TI and RI rise, worked out from the data sheet's bit timing. Timer 1 reloads TH1 in
// mode 2 from cycle 0. With SMOD = 1 and TH1 = FFH it overflows each machine cycle: the
// divide-by-16 counters get a pulse a cycle, 16 cycles a bit. With SMOD = 0 and TH1 = FDH the
// divide-by-2 stage leaves a pulse every 6 cycles, 96 a bit. Mode 2 counts the oscillator
// halved (6 pulses a cycle), SMOD = 0 halving it again. `lead` NOPs run first, so the write
// to SBUF, or the frame's arrival, falls at cycle `lead`, in a different phase of the counter.
struct SerialTiming {
    const char* what;
    std::uint8_t scon;
    bool smod;
    std::uint8_t th1;
    int lead;
    int riseAfter; // machine cycles from the write, or the arrival, to TI or RI
};

Machine& serialBoard(Machine& m, const SerialTiming& c) {
    m.cpu.setSfr(TMOD, 0x20);
    m.cpu.setSfr(TH1, c.th1);
    m.cpu.setSfr(TL1, c.th1);
    m.cpu.setSfr(PCON, c.smod ? 0x80 : 0x00);
    m.cpu.setSfr(TCON, 0x40);
    m.cpu.setSfr(SCON, c.scon);
    return m;
}

int cyclesUntil(Machine& m, std::uint8_t flag) {
    std::uint64_t from = m.cpu.cycles;
    while ((m.cpu.sfr(SCON) & flag) == 0 && m.cpu.cycles < from + 5000) {
        m.steps(1);
    }
    return static_cast<int>(m.cpu.cycles - from);
}

class SerialTransmit : public ::testing::TestWithParam<SerialTiming> {};

TEST_P(SerialTransmit, TiRisesAtTheRolloverOfTheStopBit) {
    const SerialTiming& c = GetParam();
    Machine m;
    serialBoard(m, c);
    m.load({0x75, 0x99, 0x55}, static_cast<std::uint16_t>(c.lead)); // MOV SBUF,#55H
    m.steps(c.lead);
    ASSERT_EQ(m.cpu.cycles, static_cast<std::uint64_t>(c.lead));
    EXPECT_EQ(cyclesUntil(m, TI), c.riseAfter);
    ASSERT_EQ(m.line.sent.size(), 1U);
    EXPECT_EQ(m.line.sent[0].byte, 0x55);
    EXPECT_EQ(m.line.sent[0].cycle, m.cpu.cycles);
}

// The start bit goes out at the first rollover after the write, so TI (at the 10th rollover in
// mode 1, the 11th in modes 2 and 3) comes 145 to 160 cycles after it in mode 1 at 16 cycles a
// bit. Mode 0 shifts a bit a machine cycle: TI at the start of the 10th cycle after the write.
INSTANTIATE_TEST_SUITE_P(
    DataSheet, SerialTransmit,
    ::testing::Values(SerialTiming{"mode1_at_a_rollover", 0x50, true, 0xFF, 0, 160},
                      SerialTiming{"mode1_a_cycle_after", 0x50, true, 0xFF, 1, 159},
                      SerialTiming{"mode1_a_cycle_before", 0x50, true, 0xFF, 15, 145},
                      SerialTiming{"mode1_a_bit_later", 0x50, true, 0xFF, 16, 160},
                      SerialTiming{"mode1_halved", 0x50, false, 0xFD, 0, 960},
                      SerialTiming{"mode1_halved_late", 0x50, false, 0xFD, 95, 865},
                      SerialTiming{"mode3_at_a_rollover", 0xD0, true, 0xFF, 0, 176},
                      SerialTiming{"mode3_a_cycle_before", 0xD0, true, 0xFF, 15, 161},
                      SerialTiming{"mode2_phase0", 0x90, true, 0xFF, 0, 30},
                      SerialTiming{"mode2_phase1", 0x90, true, 0xFF, 1, 29},
                      SerialTiming{"mode2_phase2", 0x90, true, 0xFF, 2, 28},
                      SerialTiming{"mode2_phase3", 0x90, true, 0xFF, 3, 29},
                      SerialTiming{"mode2_halved", 0x90, false, 0xFF, 0, 59},
                      SerialTiming{"mode0", 0x00, true, 0xFF, 5, 10}),
    [](const auto& info) { return std::string(info.param.what); });

class SerialReceive : public ::testing::TestWithParam<SerialTiming> {};

TEST_P(SerialReceive, RiRisesAtTheTenthShift) {
    const SerialTiming& c = GetParam();
    Machine m;
    serialBoard(m, c);
    m.steps(c.lead);
    bool ninth = c.lead % 2 == 0; // both values of the ninth bit, by turns
    m.cpu.receiveSerial(0xA5, ninth);
    EXPECT_EQ(cyclesUntil(m, RI), c.riseAfter);
    EXPECT_EQ(m.cpu.receiveBuffer(), 0xA5);
    bool mode1 = (c.scon >> 6) == 1;
    EXPECT_EQ((m.cpu.sfr(SCON) & RB8) != 0, mode1 || ninth); // mode 1: the stop bit
}

// The receiver sees the start bit at the counters' next pulse and resets its divide-by-16
// counter; it shifts a bit in as the 10th of a bit time's 16 states begins, and its 10th shift
// sets RI: 9 bit times and 10 states after the start bit, 154 cycles at 16 cycles a bit.
INSTANTIATE_TEST_SUITE_P(
    DataSheet, SerialReceive,
    ::testing::Values(SerialTiming{"mode1", 0x50, true, 0xFF, 0, 154},
                      SerialTiming{"mode1_any_phase", 0x50, true, 0xFF, 7, 154},
                      SerialTiming{"mode1_halved", 0x50, false, 0xFD, 0, 924},
                      SerialTiming{"mode1_halved_late", 0x50, false, 0xFD, 5, 919},
                      SerialTiming{"mode3_ninth_set", 0xD0, true, 0xFF, 0, 154},
                      SerialTiming{"mode3_ninth_clear", 0xD0, true, 0xFF, 1, 154},
                      SerialTiming{"mode2_halved", 0x90, false, 0xFF, 0, 52}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Serial, FramesBackToBackAndReceptionInMode0) {
    SerialTiming fast{"", 0x50, true, 0xFF, 0, 0};
    Machine m;
    serialBoard(m, fast);
    m.cpu.receiveSerial(0x11);
    m.cpu.receiveSerial(0x22); // its start bit follows the first frame's stop bit
    EXPECT_EQ(cyclesUntil(m, RI), 154);
    m.cpu.setSfr(SCON, 0x50);
    EXPECT_EQ(cyclesUntil(m, RI), 160);
    EXPECT_EQ(m.cpu.receiveBuffer(), 0x22);

    Machine zero; // mode 0: setting REN with RI clear starts a reception
    zero.steps(3);
    zero.cpu.setSfr(SCON, 0x10);
    EXPECT_EQ(cyclesUntil(zero, RI), 10);
    EXPECT_EQ(zero.cpu.receiveBuffer(), 0x3C);
}

TEST(Serial, AFloodedLineLosesWhatDoesNotFitAndClears) {
    Machine m;
    serialBoard(m, SerialTiming{"", 0x50, true, 0xFF, 0, 0});
    for (int i = 0; i < 200000; ++i) {
        m.cpu.receiveSerial(static_cast<std::uint8_t>(i));
    }
    // A few thousand frames of 160 cycles at most, not 200,000: the line is quiet again.
    std::uint64_t limit = 5000 * 160;
    while (m.cpu.serialBusy() && m.cpu.cycles < limit) {
        m.steps(100);
    }
    EXPECT_FALSE(m.cpu.serialBusy());
    EXPECT_EQ(m.cpu.receiveBuffer(), 0x00); // the first frame; the rest were overruns
    m.cpu.setSfr(SCON, 0x50);
    m.cpu.receiveSerial(0x7E);
    EXPECT_EQ(cyclesUntil(m, RI), 154);
    EXPECT_EQ(m.cpu.receiveBuffer(), 0x7E);
}

TEST(PowerModes, IdleWaitsForAnInterruptPowerDownForReset) {
    Machine m;
    m.load({0x75, 0x87, 0x01, 0x00}); // MOV PCON,#01H (idle), NOP
    m.load({0x32}, 0x000B);
    m.cpu.setSfr(TMOD, 0x02);
    m.cpu.setSfr(TH0, 0xF0);
    m.cpu.setSfr(TL0, 0xF0);
    m.cpu.setSfr(IE, 0x82);
    m.cpu.setSfr(TCON, 0x10);
    m.steps(1);
    EXPECT_TRUE(m.cpu.idle());
    std::uint64_t instructions = m.cpu.instructions;
    m.steps(10);
    EXPECT_EQ(m.cpu.instructions, instructions); // no instruction while idle
    m.steps(20);
    EXPECT_FALSE(m.cpu.idle()); // the timer's interrupt ended it
    EXPECT_GE(m.cpu.pc, 3);

    Machine down;
    down.load({0x75, 0x87, 0x02});
    down.steps(1);
    EXPECT_TRUE(down.cpu.poweredDown());
    down.steps(5);
    EXPECT_EQ(down.cpu.pc, 3);
    down.cpu.reset();
    EXPECT_FALSE(down.cpu.poweredDown());
}

} // namespace
} // namespace core51
