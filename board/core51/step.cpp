// The instruction cycle: fetch and execute, the peripherals' cycles, and the interrupt
// polling at the end of each instruction. Timers that only count machine cycles take an
// instruction's cycles at once; everything else goes cycle by cycle (peripherals.cpp).
#include "cpu51.h"
#include "timer_count.h"

#include <algorithm>
#include <array>

namespace core51 {

bool Cpu51::timersOnly() const {
    if (t0Edges_ != 0 || t1Edges_ != 0 || serialBusy()) {
        return false;
    }
    // Stopped timers count nothing; running ones neither gated, nor counting pins, nor timer 0
    // in mode 3.
    std::uint8_t tmod = sfr_[TMOD - 0x80];
    return (sfr_[TCON - 0x80] & (TR0 | TR1)) == 0 || ((tmod & 0xCC) == 0 && (tmod & 0x03) != 0x03);
}

namespace {

// Machine cycles until a timer of mode 0, 1 or 2 overflows.
int roomOf(std::uint8_t tl, std::uint8_t th, int mode) {
    return mode == 1   ? 0x10000 - (th << 8 | tl)
           : mode == 2 ? 256 - tl
                       : 0x2000 - (th << 5 | (tl & 0x1F));
}

// An upper bound on the cycles left uncounted, so that the count of them never overflows.
constexpr int MOST_UNCOUNTED = 1 << 30;
// The NOPs a delay loop may hold before its DJNZ.
constexpr int MOST_NOPS = 8;

} // namespace

void Cpu51::countUncounted() {
    int uncounted = this->uncounted();
    if (uncounted == 0) {
        return;
    }
    std::uint8_t tcon = sfr_[TCON - 0x80];
    std::uint8_t tmod = sfr_[TMOD - 0x80];
    // Fewer cycles than the room: no overflow in them changes anything the program sees. Those
    // of timer 1 still clock the serial port.
    if ((tcon & TR0) != 0) {
        countTimer(sfr_[TL0 - 0x80], sfr_[TH0 - 0x80], tmod & 3, uncounted);
    }
    if ((tcon & TR1) != 0 && ((tmod >> 4) & 3) != 3) {
        timer1Overflows_ += static_cast<std::uint64_t>(
            countTimer(sfr_[TL1 - 0x80], sfr_[TH1 - 0x80], (tmod >> 4) & 3, uncounted).overflows);
    }
    countedTo_ = cycles;
}

void Cpu51::peripheralsChanged() {
    countUncounted();
    quietUntil_ = cycles;
    if (!timersOnly()) {
        return; // every cycle is worked out as it comes
    }
    std::uint8_t tcon = sfr_[TCON - 0x80];
    std::uint8_t tmod = sfr_[TMOD - 0x80];
    int room = MOST_UNCOUNTED;
    // A timer that reloads itself and whose flag is already up changes nothing anyone sees when
    // it overflows again (the serial port is idle here and counts timer 1's overflows when it
    // next looks): it sets no limit, and its TL is worked out when it is read.
    auto limits = [tcon](int mode, std::uint8_t flag) { return mode != 2 || (tcon & flag) == 0; };
    if ((tcon & TR0) != 0 && limits(tmod & 3, TF0)) {
        room = std::min(room, roomOf(sfr_[TL0 - 0x80], sfr_[TH0 - 0x80], tmod & 3));
    }
    int mode1 = (tmod >> 4) & 3;
    if ((tcon & TR1) != 0 && mode1 != 3 && limits(mode1, TF1)) {
        room = std::min(room, roomOf(sfr_[TL1 - 0x80], sfr_[TH1 - 0x80], mode1));
    }
    quietUntil_ = cycles + static_cast<std::uint64_t>(room);
}

std::uint8_t Cpu51::countTimerCycles(int n) {
    std::uint8_t tcon = sfr_[TCON - 0x80];
    std::uint8_t tmod = sfr_[TMOD - 0x80];
    std::uint8_t early = 0;
    std::uint8_t late = 0;
    auto run = [&](Sfr tl, Sfr th, int mode, std::uint8_t flag) {
        TimerCount count = countTimer(sfr_[tl - 0x80], sfr_[th - 0x80], mode, n);
        // A flag raised before the last cycle is seen by this instruction's polling.
        if (count.first != 0) {
            (count.first < n ? early : late) |= flag;
        }
        return count.overflows;
    };
    if ((tcon & TR0) != 0) {
        run(TL0, TH0, tmod & 3, TF0);
    }
    if ((tcon & TR1) != 0 && ((tmod >> 4) & 3) != 3) {
        timer1Overflows_ += static_cast<std::uint64_t>(run(TL1, TH1, (tmod >> 4) & 3, TF1));
    }
    setTcon(early);
    return late;
}

inline void Cpu51::tick(int machineCycles) {
    if (!quietCycles(machineCycles)) {
        tickEach(machineCycles);
    }
}

void Cpu51::tickEach(int machineCycles) {
    countUncounted();
    cycles += static_cast<std::uint64_t>(machineCycles);
    countedTo_ = cycles; // counted here, one by one or all at once
    if (timersOnly()) {
        sfr_[TCON - 0x80] |= countTimerCycles(machineCycles);
    } else {
        tickTimers(machineCycles);
        tickSerial();
    }
    peripheralsChanged();
}

void Cpu51::settle() {
    std::uint8_t ie = sfr_[IE - 0x80];
    steady_ = (sfr_[PCON - 0x80] & 3) == 0 &&
              ((ie & 0x80) == 0 || (polledTcon_ == sfr_[TCON - 0x80] &&
                                    polledScon_ == sfr_[SCON - 0x80] && !requestPolled()));
    steadyPolled_ = (ie & 0x80) != 0;
    if (steady_) {
        blockNext_ = false; // nothing is vectored before the run ends
    }
}

void Cpu51::tickSteady(int machineCycles) {
    if (!steadyPolled_) {
        tickEach(machineCycles); // EA was clear: nothing is polled
        return;
    }
    // The flags the last instruction polled are TCON and SCON as this one found them.
    risenTcon_ = risenScon_ = 0;
    tickPolled(machineCycles, polledTcon_, polledScon_);
    settle();
}

void Cpu51::tickPolled(int machineCycles, std::uint8_t tconBefore, std::uint8_t sconBefore) {
    countUncounted();
    std::uint8_t late = 0;
    bool counted = timersOnly();
    if (counted) {
        cycles += static_cast<std::uint64_t>(machineCycles);
        countedTo_ = cycles;
        late = countTimerCycles(machineCycles);
    } else if (machineCycles > 1) {
        cycles += static_cast<std::uint64_t>(machineCycles - 1);
        countedTo_ = cycles;
        tickTimers(machineCycles - 1);
        tickSerial();
    }
    polledTcon_ = static_cast<std::uint8_t>(tconBefore | risenTcon_);
    polledScon_ = static_cast<std::uint8_t>(sconBefore | risenScon_);
    if (counted) {
        sfr_[TCON - 0x80] |= late;
    } else {
        countedTo_ = ++cycles;
        tickTimers(1);
        tickSerial();
    }
    peripheralsChanged();
}

std::uint64_t Cpu51::waitAtOnce(std::uint64_t limit) {
    if (limit <= cycles || (sfr_[PCON - 0x80] & 3) != 0) {
        return 0;
    }
    // The loops to come, as the code at the PC makes them: an instruction that jumps to itself
    // (two cycles), or NOPs and a DJNZ back to the first of them (a delay), whose count (the
    // byte it decrements) bounds the loops that jump back.
    const std::uint8_t* at = code_ + pc;
    int nops = 0;
    while (nops < MOST_NOPS && at[nops] == 0x00) {
        ++nops;
    }
    const std::uint8_t* last = at + nops;
    auto back = [nops](std::uint8_t rel, int length) {
        return static_cast<std::int8_t>(rel) == -(nops + length);
    };
    auto ajmpTarget = static_cast<std::uint16_t>(((pc + 2) & 0xF800) | (at[0] & 0xE0) << 3 | at[1]);
    std::uint8_t* count = nullptr;
    if (nops == 0 && at[0] == 0x80 && at[1] == 0xFE) {                           // SJMP $
    } else if (nops == 0 && at[0] == 0x02 && (at[1] << 8 | at[2]) == pc) {       // LJMP $
    } else if (nops == 0 && (at[0] & 0x1F) == 0x01 && ajmpTarget == pc) {        // AJMP $
    } else if (nops == 0 && (at[0] == 0x20 || at[0] == 0x30) && at[2] == 0xFD) { // JB/JNB bit,$
        // It looped on the bit as it read it; a flag raised late in that loop (TI as the stop
        // bit ends) ends the next.
        if (readBit(at[1]) != (at[0] == 0x20)) {
            return 0;
        }
    } else if ((last[0] & 0xF8) == 0xD8 && back(last[1], 2)) { // DJNZ Rn
        count = &rn(last[0] & 7);
    } else if (last[0] == 0xD5 && back(last[2], 3) &&
               (last[1] < 0x80 || last[1] == B || last[1] == ACC)) { // DJNZ direct
        count = last[1] < 0x80 ? &iram[last[1]] : &sfr_[last[1] - 0x80];
    } else {
        notAWait_.set(pc);
        return 0;
    }
    // Nothing may happen in them but the timers' quiet counting (none is allowed otherwise), and no
    // interrupt may be asked for: the bits the loop tests then stay as they are too.
    if ((sfr_[IE - 0x80] & 0x80) != 0) {
        bool asked = ((sfr_[TCON - 0x80] & enabledTcon_) | (sfr_[SCON - 0x80] & enabledScon_)) != 0;
        if (asked || requestPolled()) {
            return 0;
        }
    }
    auto perLoop = static_cast<std::uint64_t>(nops + 2);
    std::uint64_t loops = (limit - cycles + perLoop - 1) / perLoop;
    std::uint64_t quiet = quietUntil_ > cycles ? quietUntil_ - cycles - 1 : 0;
    loops = std::min(loops, quiet / perLoop);
    if (count != nullptr) {
        loops = std::min<std::uint64_t>(loops, *count == 0 ? 255 : *count - 1U);
        *count = static_cast<std::uint8_t>(*count - loops);
    }
    cycles += perLoop * loops;
    instructions += static_cast<std::uint64_t>(nops + 1) * loops;
    if (loops > 0 && (sfr_[IE - 0x80] & 0x80) != 0) {
        polledTcon_ = sfr_[TCON - 0x80]; // as the last of them polled them
        polledScon_ = sfr_[SCON - 0x80];
    }
    return perLoop * loops;
}

int Cpu51::stepPolled() {
    if (poweredDown()) {
        // The oscillator stops: only a reset ends power-down, and nothing counts these cycles.
        ++cycles;
        ++countedTo_;
        ++quietUntil_;
        ++clockSyncCycle_;
        return 1;
    }
    int taken = 0;
    int vectorAddress = 0;
    bool high = false;
    if (!blockNext_ && requestPolled() && interruptPending(vectorAddress, high)) {
        sfr_[PCON - 0x80] &= static_cast<std::uint8_t>(~1); // an interrupt ends idle
        noteRunMode();
        vector(vectorAddress, high);
        taken = 2;
        tick(2);
    } else if (idle()) {
        // The CPU sleeps; the peripherals run on and their flags are polled as usual.
        tick(1);
        polledTcon_ = sfr_[TCON - 0x80];
        polledScon_ = sfr_[SCON - 0x80];
        blockNext_ = false;
        return 1;
    }
    return taken + executePolled();
}

} // namespace core51
