// The board's wiring: code space by the mode latch, RAM as code and data, the I/O page, the
// monitor's page for MOVX @Ri from the EPROM, the INT0 line, keys and LEDs, the chips of the
// I/O page.
#include "tarnik_board.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// An EPROM whose reset vector jumps up to 8003H, where the EPROM stays in place, and runs:
// MOV DPTR,#FF40H / MOV A,#1 / MOVX @DPTR,A / LJMP 0000H.
Eprom testEprom() {
    Eprom e{};
    e.fill(0xFF);
    const std::uint8_t code[] = {0x02, 0x80, 0x03, 0x90, 0xFF, 0x40,
                                 0x74, 0x01, 0xF0, 0x02, 0x00, 0x00};
    std::copy(std::begin(code), std::end(code), e.begin());
    return e;
}

TEST(TarnikBoard, CodeComesFromTheEpromUntilTheLatchSaysRam) {
    TarnikBoard board(testEprom());
    const std::uint8_t program[] = {0x74, 0x42, 0x80, 0xFE}; // MOV A,#42H / SJMP $
    board.loadRam(0, program, sizeof program);
    EXPECT_EQ(board.modeLatch(), 0);
    for (int i = 0; i < 7; ++i) {
        board.step();
    }
    EXPECT_EQ(board.modeLatch(), MODE_RAM_CODE);
    EXPECT_EQ(board.cpu().sfr(core51::ACC), 0x42); // the program in RAM ran
    EXPECT_EQ(board.cpu().pc, 0x0002);
    board.pressResetKey(); // the latch goes, the RAM stays
    EXPECT_EQ(board.modeLatch(), 0);
    EXPECT_EQ(board.ram(0), 0x74);
}

TEST(TarnikBoard, ExternalDataAndTheIoPage) {
    TarnikBoard board(testEprom());
    board.writeExternal(0x1234, 0x5A);
    EXPECT_EQ(board.readExternal(0x1234), 0x5A);
    EXPECT_EQ(board.ram(0x1234), 0x5A);
    board.writeExternal(0x9000, 0x11); // nothing fitted: the EPROM is not written
    EXPECT_EQ(board.readExternal(0x9000), 0xFF);
    EXPECT_EQ(board.readExternal(IO_PAGE + 0x00), 0xFF); // CSIC: not fitted
    EXPECT_EQ(board.readExternal(IO_PAGE + 0x01), 0xFF); // CSX: not fitted
    EXPECT_EQ(board.readExternal(IO_CSKB0), 0xFF);
    board.pressKey(*Key::named("3"));
    board.pressKey(*Key::named("ESC"));
    EXPECT_EQ(board.readExternal(IO_CSKB0), 0xF7);
    EXPECT_EQ(board.readExternal(IO_CSKB1), 0x7F);
    board.releaseKey(*Key::named("3"));
    EXPECT_EQ(board.readExternal(IO_CSKB0), 0xFF);
    // Taps one after the other are typed one after the other.
    board.tapKey(*Key::named("A"), 100);
    board.tapKey(*Key::named("B"), 100);
    board.step();
    EXPECT_EQ(board.readExternal(IO_CSKB1), 0x7B);
    board.runUntil(board.cycles() + 120);
    EXPECT_EQ(board.readExternal(IO_CSKB1), 0x7F);
    board.runUntil(board.cycles() + 100);
    EXPECT_EQ(board.readExternal(IO_CSKB1), 0x77);
    board.runUntil(board.cycles() + 100);
    EXPECT_EQ(board.readExternal(IO_CSKB1), 0x7F);
    // The LCD: an instruction, then the busy flag.
    board.runUntil(20000);
    board.writeExternal(IO_LCDWC, 0x80 + 5);
    EXPECT_EQ(board.readExternal(IO_LCDRC), 0x85);
}

// The 8255, the display and the converters answer at their addresses; the reset key reaches
// the 8255 and the display's latches but not the converters.
TEST(TarnikBoard, TheChipsOfTheIoPage) {
    TarnikBoard board(testEprom());
    board.writeExternal(IO_CS55A + 3, 0x90); // A in, B and C out
    board.writeExternal(IO_CS55A + 1, 0x3C);
    board.writeExternal(IO_CS55A + 2, 0x03); // PC0 and PC1: a half step of the motor
    board.setPinSwitch(Ppi8255::A, 7, false);
    EXPECT_EQ(board.readExternal(IO_CS55A), 0x7F);
    EXPECT_EQ(board.ppi().pins(Ppi8255::B), 0x3C);
    EXPECT_EQ(board.motor().halfSteps(), 0);
    board.writeExternal(IO_CS55A + 2, 0x02);
    EXPECT_EQ(board.motor().halfSteps(), 1);

    board.writeExternal(IO_CSDB, 0x06);
    board.writeExternal(IO_CSDS, 0x01);
    board.writeExternal(IO_CSDA, 0x99);
    board.setKnob(3, 0x42);
    EXPECT_EQ(board.display().segmentLatch(), 0x06);
    EXPECT_EQ(board.dac().value(), 0x99);

    // A conversion: INT1 (P3.3) goes low 100 us after the start, until the result is read.
    auto int1 = [&board] { return (board.cpu().portPins(3) & 0x08) != 0; };
    board.writeExternal(IO_CSMX, 0xFB); // channel 3: the low three bits
    board.writeExternal(IO_CSAD, 0);
    std::uint64_t start = board.cycles();
    board.setKnob(3, 0x10); // no sample-and-hold: the bits to come compare the new value
    board.runUntil(start + AdcConverter::CONVERSION - 2);
    EXPECT_TRUE(int1());
    board.runUntil(start + AdcConverter::CONVERSION + 2);
    EXPECT_FALSE(int1());
    EXPECT_EQ(board.readExternal(IO_CSAD), 0x10);
    EXPECT_TRUE(int1());
    board.writeExternal(IO_CSMX, 7); // channel 7: the D/A converter's output
    board.writeExternal(IO_CSAD, 0);
    board.runUntil(board.cycles() + AdcConverter::CONVERSION + 2);
    EXPECT_EQ(board.readExternal(IO_CSAD), 0x99);

    board.pressResetKey();
    EXPECT_EQ(board.ppi().outputs(Ppi8255::B), 0x00); // all inputs again
    EXPECT_EQ(board.readExternal(IO_CS55A + 1), 0xFF);
    EXPECT_EQ(board.display().digitLatch(), 0x00);
    EXPECT_EQ(board.dac().value(), 0x99);
    EXPECT_EQ(board.adc().knob(3), 0x10);
}

TEST(TarnikBoard, MovxAtRiFromTheEpromReachesTheMonitorsPage) {
    TarnikBoard board(testEprom());
    board.cpu().setSfr(core51::P2, 0x12);
    board.cpu().pc = 0x8001; // behind a MOVX of the monitor's code: P2 does not count
    EXPECT_EQ(board.readExternalPaged(0x12, 0x34), board.ram(0x7F34));
    board.writeExternalPaged(0x12, 0x34, 0x77);
    EXPECT_EQ(board.ram(0x7F34), 0x77);
    board.cpu().pc = 0x0101; // behind a MOVX of a program: P2 is the high byte
    board.writeExternalPaged(0x12, 0x34, 0x66);
    EXPECT_EQ(board.ram(0x1234), 0x66);
    EXPECT_EQ(board.ram(0x7F34), 0x77);
}

TEST(TarnikBoard, TheStepLatchHoldsInt0LowAndPort1DrivesTheLeds) {
    TarnikBoard board(testEprom());
    board.writeExternal(IO_CSMOD, MODE_RAM_CODE | MODE_STEP);
    EXPECT_EQ(board.cpu().sfr(core51::P3) & 0x04, 0x04); // the latch
    board.cpu().setSfr(core51::TCON, 0x00);              // level-triggered
    board.writeExternal(IO_CSMOD, MODE_RAM_CODE | MODE_STEP);
    EXPECT_NE(board.cpu().sfr(core51::TCON) & 0x02, 0); // IE0 follows the low line
    board.writeExternal(IO_CSMOD, MODE_RAM_CODE);
    EXPECT_EQ(board.cpu().sfr(core51::TCON) & 0x02, 0);
    board.cpu().setSfr(core51::P1, 0x0F);
    EXPECT_EQ(board.port1(), 0x0F);
}

TEST(TarnikBoard, BytesSentReachThePcWhenTheirStopBitEnds) {
    TarnikBoard board(testEprom());
    std::vector<std::pair<std::uint8_t, std::uint64_t>> sent;
    board.byteSent = [&sent](std::uint8_t b, std::uint64_t c) { sent.emplace_back(b, c); };
    board.cpu().setSfr(core51::TMOD, 0x20);
    board.cpu().setSfr(core51::TH1, 0xFF);
    board.cpu().setSfr(core51::TL1, 0xFF);
    board.cpu().setSfr(core51::PCON, 0x80);
    board.cpu().setSfr(core51::SCON, 0x50);
    board.cpu().setSfr(core51::TCON, 0x40);
    board.cpu().setSfr(core51::SBUF, 0x55);
    std::uint64_t start = board.cycles();
    board.runUntil(start + 400);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].first, 0x55);
    EXPECT_NEAR(static_cast<double>(sent[0].second - start), CYCLES_PER_SERIAL_BYTE, 17);
}

} // namespace
} // namespace board
