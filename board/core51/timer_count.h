// Counting into timer 0 or 1 in mode 0 (13 bits), 1 (16 bits) or 2 (8 bits, reloaded from
// TH): the peripherals count pulses as they come, an instruction's cycles are counted at once.
#pragma once

#include <cstdint>

namespace core51 {

struct TimerCount {
    int overflows = 0;
    int first = 0; // the pulse (1 to n) that made the first overflow; 0 for none
};

inline TimerCount countTimer(std::uint8_t& tl, std::uint8_t& th, int mode, int n) {
    TimerCount c;
    if (mode == 1) {
        unsigned before = static_cast<unsigned>(th) << 8 | tl;
        unsigned v = before + static_cast<unsigned>(n);
        tl = static_cast<std::uint8_t>(v);
        th = static_cast<std::uint8_t>(v >> 8);
        c.overflows = static_cast<int>(v >> 16);
        c.first = c.overflows != 0 ? static_cast<int>(0x10000 - before) : 0;
    } else if (mode == 0) {
        // TL's low five bits prescale TH: 13 bits in all.
        unsigned before = static_cast<unsigned>(th) << 5 | (tl & 0x1FU);
        unsigned v = before + static_cast<unsigned>(n);
        tl = static_cast<std::uint8_t>((tl & 0xE0) | (v & 0x1F));
        th = static_cast<std::uint8_t>(v >> 5);
        c.overflows = static_cast<int>(v >> 13);
        c.first = c.overflows != 0 ? static_cast<int>(0x2000 - before) : 0;
    } else {
        // After the first overflow TL starts again from TH, overflowing every 256 - TH pulses.
        int room = 256 - tl;
        if (n < room) {
            tl = static_cast<std::uint8_t>(tl + n);
        } else {
            int period = 256 - th;
            int rest = n - room;
            c.first = room;
            c.overflows = 1 + rest / period;
            tl = static_cast<std::uint8_t>(th + rest % period);
        }
    }
    return c;
}

} // namespace core51
