#include "ppi8255.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(Ppi8255, ModeZeroDirectionsAsTheDataSheetHasThem) {
    // Control word -> outputs of A, B, C (bit n for pin n); 1 in D4, D1, D3, D0 makes an input.
    struct Case {
        std::uint8_t control;
        std::uint8_t a, b, c;
    };
    const Case cases[] = {
        {0x80, 0xFF, 0xFF, 0xFF}, // all outputs
        {0x9B, 0x00, 0x00, 0x00}, // all inputs, as after reset
        {0x90, 0x00, 0xFF, 0xFF}, // A in
        {0x82, 0xFF, 0x00, 0xFF}, // B in
        {0x88, 0xFF, 0xFF, 0x0F}, // C upper in
        {0x81, 0xFF, 0xFF, 0xF0}, // C lower in
        {0x89, 0xFF, 0xFF, 0x00}, // both halves of C in
        {0xA0, 0xFF, 0xFF, 0xFF}, // group A in mode 1: the same directions
        {0xC4, 0xFF, 0xFF, 0xFF}, // mode 2 and mode 1: likewise
    };
    for (const Case& c : cases) {
        Ppi8255 ppi;
        ppi.write(3, c.control);
        EXPECT_EQ(ppi.outputs(Ppi8255::A), c.a) << int(c.control);
        EXPECT_EQ(ppi.outputs(Ppi8255::B), c.b) << int(c.control);
        EXPECT_EQ(ppi.outputs(Ppi8255::C), c.c) << int(c.control);
    }
}

TEST(Ppi8255, LatchesPinsSwitchesAndBitSetReset) {
    Ppi8255 ppi;
    EXPECT_EQ(ppi.control(), 0x9B); // after reset all ports are inputs
    EXPECT_EQ(ppi.read(0), 0xFF);   // inputs pulled high
    ppi.setSwitch(Ppi8255::A, 3, false);
    EXPECT_EQ(ppi.read(0), 0xF7); // an input reads its pins
    ppi.write(0, 0x12);           // written to an input: the latch only
    EXPECT_EQ(ppi.read(0), 0xF7);

    ppi.write(3, 0x81); // A, B, C upper out; C lower in
    EXPECT_EQ(ppi.read(0), 0x00) << "a mode set clears the output latches";
    ppi.write(0, 0x5A);
    EXPECT_EQ(ppi.read(0), 0x5A); // an output reads back its latch, whatever its switch
    EXPECT_EQ(ppi.pins(Ppi8255::A), 0x5A);
    ppi.setSwitch(Ppi8255::C, 0, false);
    ppi.write(2, 0xF0);
    EXPECT_EQ(ppi.read(2), 0xFE); // upper half the latch, lower half the pins

    // Bit set/reset: bits 3-1 the bit, bit 0 the level; the control word stays.
    struct Step {
        std::uint8_t word;
        std::uint8_t latchAfter;
    };
    const Step steps[] = {{0x01, 0xF1}, {0x0F, 0xF1 | 0x80}, {0x0E, 0x71}, {0x00, 0x70}};
    for (const Step& s : steps) {
        ppi.write(3, s.word);
        EXPECT_EQ(ppi.control(), 0x81);
        EXPECT_EQ(ppi.read(2) & 0xF0, s.latchAfter & 0xF0) << int(s.word);
    }
    EXPECT_EQ(ppi.read(3), 0xFF); // the control word cannot be read back
    ppi.reset();
    EXPECT_EQ(ppi.read(0), 0xF7); // inputs again, the switch still closed
}

TEST(Ppi8255, PinNames) {
    int port = -1;
    int bit = -1;
    EXPECT_TRUE(parsePinName("PA3", port, bit));
    EXPECT_EQ(port, 0);
    EXPECT_EQ(bit, 3);
    EXPECT_TRUE(parsePinName("pc7", port, bit));
    EXPECT_EQ(port, 2);
    EXPECT_EQ(bit, 7);
    for (const char* bad : {"PD0", "PA8", "PA", "P", "XA1", "PA10"}) {
        EXPECT_FALSE(parsePinName(bad, port, bit)) << bad;
    }
}

} // namespace
} // namespace board
