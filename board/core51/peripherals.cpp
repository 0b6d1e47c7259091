// Timers 0 and 1, the external interrupt pins and the interrupt system, advanced machine
// cycle by machine cycle as the instructions take them (the serial port: serial_port.cpp).
#include "cpu51.h"
#include "timer_count.h"

#include <tuple>

namespace core51 {

namespace {

// Port 3 pins.
constexpr std::uint8_t PIN_INT0 = 0x04, PIN_INT1 = 0x08, PIN_T0 = 0x10, PIN_T1 = 0x20;

} // namespace

void Cpu51::setTcon(std::uint8_t bits) {
    sfr_[TCON - 0x80] |= bits;
    risenTcon_ |= bits;
    flagsChanged();
}

void Cpu51::setScon(std::uint8_t bits) {
    sfr_[SCON - 0x80] |= bits;
    risenScon_ |= bits;
    flagsChanged();
}

void Cpu51::updateLevelInterrupts() {
    std::uint8_t tcon = sfr_[TCON - 0x80];
    auto p3 = static_cast<std::uint8_t>(pins_[3] & sfr_[P3 - 0x80]);
    // A level-triggered request is the pin itself, low for as long as it is held.
    for (auto [it, flag, pin] : {std::tuple{IT0, IE0, PIN_INT0}, std::tuple{IT1, IE1, PIN_INT1}}) {
        if ((tcon & it) == 0) {
            if ((p3 & pin) == 0) {
                setTcon(flag);
            } else if ((tcon & flag) != 0) {
                sfr_[TCON - 0x80] &= static_cast<std::uint8_t>(~flag);
                flagsChanged();
            }
        }
    }
}

void Cpu51::setPortPins(int port, std::uint8_t levels) {
    if (port < 0 || port > 3) {
        return;
    }
    std::uint8_t before = static_cast<std::uint8_t>(pins_[port] & sfr_[P3 - 0x80]);
    pins_[static_cast<std::size_t>(port)] = levels;
    if (port != 3) {
        return;
    }
    std::uint8_t after = static_cast<std::uint8_t>(levels & sfr_[P3 - 0x80]);
    auto fell = static_cast<std::uint8_t>(before & ~after);
    std::uint8_t tcon = sfr_[TCON - 0x80];
    if ((fell & PIN_INT0) != 0 && (tcon & IT0) != 0) {
        setTcon(IE0);
    }
    if ((fell & PIN_INT1) != 0 && (tcon & IT1) != 0) {
        setTcon(IE1);
    }
    t0Edges_ += (fell & PIN_T0) != 0 ? 1 : 0;
    t1Edges_ += (fell & PIN_T1) != 0 ? 1 : 0;
    updateLevelInterrupts();
    peripheralsChanged();
}

void Cpu51::tickTimers(int n) {
    std::uint8_t tcon = sfr_[TCON - 0x80];
    std::uint8_t tmod = sfr_[TMOD - 0x80];
    std::uint8_t p3 = static_cast<std::uint8_t>(pins_[3] & sfr_[P3 - 0x80]);
    auto gateOpen = [&](int shift, std::uint8_t pin) {
        return ((tmod >> shift) & 0x08) == 0 || (p3 & pin) != 0;
    };
    int mode0 = tmod & 3;
    int mode1 = (tmod >> 4) & 3;
    std::uint8_t& tl0 = sfr_[TL0 - 0x80];
    std::uint8_t& th0 = sfr_[TH0 - 0x80];
    std::uint8_t& tl1 = sfr_[TL1 - 0x80];
    std::uint8_t& th1 = sfr_[TH1 - 0x80];

    if ((tcon & TR0) != 0 && gateOpen(0, PIN_INT0)) {
        int pulses = (tmod & 0x04) != 0 ? t0Edges_ : n;
        int overflows = 0;
        if (mode0 == 3) {
            // Mode 3: TL0 is an 8-bit counter of its own.
            unsigned v = tl0 + static_cast<unsigned>(pulses);
            overflows = static_cast<int>(v >> 8);
            tl0 = static_cast<std::uint8_t>(v);
        } else {
            overflows = countTimer(tl0, th0, mode0, pulses).overflows;
        }
        if (overflows > 0) {
            setTcon(TF0);
        }
    }
    t0Edges_ = 0;
    if (mode0 == 3 && (tcon & TR1) != 0) {
        // In mode 3 TH0 is an 8-bit timer that TR1 runs and that sets TF1.
        unsigned v = th0 + static_cast<unsigned>(n);
        th0 = static_cast<std::uint8_t>(v);
        if ((v >> 8) != 0) {
            setTcon(TF1);
        }
    }
    // Timer 1 in mode 3 holds; with timer 0 in mode 3 it runs without TR1 and without TF1.
    bool run1 = mode0 == 3 ? mode1 != 3 : (tcon & TR1) != 0 && mode1 != 3;
    if (run1 && gateOpen(4, PIN_INT1)) {
        int pulses = (tmod & 0x40) != 0 ? t1Edges_ : n;
        int overflows = countTimer(tl1, th1, mode1, pulses).overflows;
        timer1Overflows_ += static_cast<std::uint64_t>(overflows);
        if (overflows > 0 && mode0 != 3) {
            setTcon(TF1);
        }
    }
    t1Edges_ = 0;
}

bool Cpu51::interruptPending(int& address, bool& high) const {
    std::uint8_t ie = sfr_[IE - 0x80];
    if ((ie & 0x80) == 0) {
        return false;
    }
    const bool requested[5] = {
        (polledTcon_ & IE0) != 0 && (ie & 0x01) != 0,
        (polledTcon_ & TF0) != 0 && (ie & 0x02) != 0,
        (polledTcon_ & IE1) != 0 && (ie & 0x04) != 0,
        (polledTcon_ & TF1) != 0 && (ie & 0x08) != 0,
        (polledScon_ & (RI | TI)) != 0 && (ie & 0x10) != 0,
    };
    std::uint8_t ip = sfr_[IP - 0x80];
    // A high-priority request interrupts anything but a high-priority handler; a low one
    // only the main program. Within a level the polling order decides.
    for (int level = 1; level >= 0; --level) {
        if ((inService_ & 2) != 0 || (level == 0 && inService_ != 0)) {
            continue;
        }
        for (int source = 0; source < 5; ++source) {
            if (requested[source] && (((ip >> source) & 1) != 0) == (level == 1)) {
                address = 0x03 + 8 * source;
                high = level == 1;
                return true;
            }
        }
    }
    return false;
}

void Cpu51::vector(int address, bool high) {
    push(static_cast<std::uint8_t>(pc & 0xFF));
    push(static_cast<std::uint8_t>(pc >> 8));
    pc = static_cast<std::uint16_t>(address);
    inService_ |= high ? 2 : 1;
    std::uint8_t& tcon = sfr_[TCON - 0x80];
    // Timer flags, and the flags of edge-triggered external interrupts, clear on vectoring.
    if (address == 0x0B) {
        tcon &= static_cast<std::uint8_t>(~TF0);
    } else if (address == 0x1B) {
        tcon &= static_cast<std::uint8_t>(~TF1);
    } else if (address == 0x03 && (tcon & IT0) != 0) {
        tcon &= static_cast<std::uint8_t>(~IE0);
    } else if (address == 0x13 && (tcon & IT1) != 0) {
        tcon &= static_cast<std::uint8_t>(~IE1);
    }
    polledTcon_ = polledScon_ = 0;
    flagsChanged();
    peripheralsChanged(); // a timer whose flag went down counts its overflows again
}

} // namespace core51
