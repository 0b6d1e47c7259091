#include "io_text.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(IoText, LinesAndSettings) {
    IoLines lines = ioLines("    12.34", {0x0F, 0xA5, 0x00}, 0x80);
    EXPECT_EQ(lines.display, "7SEG \"    12.34\"");
    EXPECT_EQ(lines.ppi, "PPI A=0F B=A5 C=00");
    EXPECT_EQ(lines.dac, "DAC 80");
    EXPECT_EQ(voltsText(0), "0.00 V");
    EXPECT_EQ(voltsText(7), "0.07 V");
    EXPECT_EQ(voltsText(255), "2.55 V");
    EXPECT_EQ(timeBaseText(0), "1 ms/div");
    EXPECT_EQ(timeBaseText(8), "500 ms/div");
    EXPECT_EQ(timeBaseText(9), "1 s/div");
    EXPECT_EQ(voltScaleText(0), "0.1 V/div");
    EXPECT_EQ(voltScaleText(3), "1 V/div");

    struct KnobCase {
        const char* text;
        bool good;
        int knob;
        int value;
    };
    const KnobCase knobs[] = {
        {"0 0", true, 0, 0},
        {"6 255", true, 6, 255},
        {"  3   17 ", true, 3, 17},
        {"7 1", false, 0, 0},
        {"1 256", false, 0, 0},
        {"1", false, 0, 0},
        {"1 2 3", false, 0, 0},
        {"-1 5", false, 0, 0},
        {"1 0x10", false, 0, 0},
        {"", false, 0, 0},
        {"99999999999999 1", false, 0, 0},
    };
    for (const KnobCase& c : knobs) {
        int knob = -1;
        std::uint8_t value = 0;
        std::string problem = parseKnobSetting(c.text, knob, value);
        EXPECT_EQ(problem.empty(), c.good) << c.text;
        if (c.good) {
            EXPECT_EQ(knob, c.knob) << c.text;
            EXPECT_EQ(value, c.value) << c.text;
        }
    }

    struct PinCase {
        const char* text;
        bool good;
        int port;
        int bit;
        bool high;
    };
    const PinCase pins[] = {
        {"PA3 1", true, 0, 3, true},    {"pc7 0", true, 2, 7, false},
        {"PB0 1", true, 1, 0, true},    {"PD0 1", false, 0, 0, false},
        {"PA8 1", false, 0, 0, false},  {"PA3 2", false, 0, 0, false},
        {"PA3", false, 0, 0, false},    {"P 1", false, 0, 0, false},
        {"PA31 1", false, 0, 0, false}, {"PA3 1 x", false, 0, 0, false},
    };
    for (const PinCase& c : pins) {
        int port = -1;
        int bit = -1;
        bool high = false;
        std::string problem = parsePinSetting(c.text, port, bit, high);
        EXPECT_EQ(problem.empty(), c.good) << c.text;
        if (c.good) {
            EXPECT_EQ(port, c.port) << c.text;
            EXPECT_EQ(bit, c.bit) << c.text;
            EXPECT_EQ(high, c.high) << c.text;
        }
    }
}

// The display's text counts once it has held for two looks; the 8255 and the converter at once.
TEST(IoWatch, PrintsWhatChangesAndLetsADigitSettle) {
    IoWatch watch;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(watch.look(ioLines("        ", {0xFF, 0xFF, 0xFF}, 0)),
              (Lines{"7SEG \"        \"", "PPI A=FF B=FF C=FF", "DAC 00"}));
    EXPECT_EQ(watch.look(ioLines("        ", {0xFF, 0xFF, 0xFF}, 0)), Lines{});
    EXPECT_EQ(watch.look(ioLines("       8", {0xFF, 0xFF, 0xFF}, 1)), Lines{"DAC 01"});
    EXPECT_EQ(watch.look(ioLines("       1", {0xFE, 0xFF, 0xFF}, 1)),
              Lines{"PPI A=FE B=FF C=FF"}); // the 8 was a moment between two digits
    EXPECT_EQ(watch.look(ioLines("       1", {0xFE, 0xFF, 0xFF}, 1)), Lines{"7SEG \"       1\""});
    EXPECT_EQ(watch.look(ioLines("       1", {0xFE, 0xFF, 0xFF}, 1)), Lines{});
}

} // namespace
} // namespace board
