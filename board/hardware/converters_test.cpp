#include "board/hardware/board_clock.h"
#include "converters.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(AdcConverter, AChannelConvertedIn100UsAndInt1UntilRead) {
    AdcConverter adc;
    adc.setKnob(3, 128, 0);
    adc.selectChannel(0xFB, 0); // the low three bits: channel 3
    EXPECT_EQ(adc.channel(), 3);
    adc.start(1000);
    EXPECT_FALSE(adc.interruptLine(1000 + AdcConverter::CONVERSION - 1));
    EXPECT_EQ(adc.read(1000 + AdcConverter::CONVERSION - 1), 0) << "a read returns the last result";
    adc.setKnob(3, 200, 1000 + AdcConverter::CONVERSION + 1); // after the last bit: 128 it is
    EXPECT_TRUE(adc.interruptLine(1000 + AdcConverter::CONVERSION));
    EXPECT_EQ(adc.read(1000 + AdcConverter::CONVERSION), 128);
    EXPECT_FALSE(adc.interruptLine(1100)) << "reading the result lets INT1 go";
    EXPECT_EQ(adc.read(1200), 128);
    // Channel 7 is the D/A converter's output.
    adc.selectChannel(7, 2000);
    adc.setDac(0x42, 2000);
    adc.start(2000);
    EXPECT_EQ(adc.read(2000 + AdcConverter::CONVERSION), 0x42);
    EXPECT_EQ(AdcConverter::CONVERSION, CYCLES_PER_SECOND / 10000);
}

TEST(DacConverter, TheScopeShowsTheOutputOverItsTimeBase) {
    DacConverter dac;
    // A square wave: 0 and 200 alternating every millisecond, for 30 ms.
    constexpr std::uint64_t MS = CYCLES_PER_SECOND / 1000;
    for (std::uint64_t t = 0; t < 30; ++t) {
        dac.write(t % 2 == 0 ? 0 : 200, t * MS);
    }
    EXPECT_EQ(dac.value(), 200);
    // At 1 ms a division the last 10 ms: columns of 20 us, each 0 or 200 (or both, at an edge).
    std::vector<DacConverter::Column> fast = dac.trace(0, 30 * MS);
    ASSERT_EQ(fast.size(), static_cast<std::size_t>(DacConverter::COLUMNS));
    int low = 0;
    int high = 0;
    for (const auto& c : fast) {
        low += c.low == 0 && c.high == 0;
        high += c.low == 200 && c.high == 200;
    }
    EXPECT_GT(low, 200);
    EXPECT_GT(high, 200);
    // At 100 ms a division the whole run is in a few columns, each spanning both levels, and
    // before the board started the columns are empty.
    std::vector<DacConverter::Column> slow = dac.trace(6, 30 * MS);
    EXPECT_EQ(slow.front(), (DacConverter::Column{0, 0}));
    int both = 0;
    for (const auto& c : slow) {
        both += c.low == 0 && c.high == 200;
    }
    EXPECT_GE(both, 10);
    // A value held since: every column after it shows it.
    std::vector<DacConverter::Column> later = dac.trace(0, 60 * MS);
    for (const auto& c : later) {
        EXPECT_EQ(c, (DacConverter::Column{200, 200}));
    }
}

} // namespace
} // namespace board
