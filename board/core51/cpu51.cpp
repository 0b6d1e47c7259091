// The 8051's memory as its instructions see it: internal RAM, the SFRs (ports read at their
// pins or latches, PSW with its parity), bits, and the stack. The instructions themselves are
// in the ops_*.h files, the instruction cycle in step.cpp.
#include "cpu51.h"

#include "timer_count.h"

namespace core51 {

namespace {

// P0, P1, P2 and P3 are at 80h, 90h, A0h and B0h.
std::size_t portOf(std::uint8_t a) {
    return (a >> 4) & 3U;
}

bool parity(std::uint8_t v) {
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return (v & 1) != 0;
}

} // namespace

namespace {
struct ParityTable {
    std::array<bool, 256> odd{};
    ParityTable() {
        for (int v = 0; v < 256; ++v) {
            odd[static_cast<std::size_t>(v)] = parity(static_cast<std::uint8_t>(v));
        }
    }
};
const ParityTable parityTable;
} // namespace

std::uint8_t Cpu51::pswWithParity() const {
    std::uint8_t p = sfr_[PSW - 0x80];
    return static_cast<std::uint8_t>(parityTable.odd[sfr_[ACC - 0x80]] ? p | PSW_P : p & ~PSW_P);
}

Cpu51::Cpu51(const std::uint8_t* code, Board51& board) : code_(code), board_(&board) {
    reset();
}

void Cpu51::reset() {
    sfr_.fill(0);
    sfr_[SP - 0x80] = 0x07;
    for (std::uint8_t port : {P0, P1, P2, P3}) {
        sfr_[port - 0x80] = 0xFF;
    }
    pc = 0;
    cycles = 0;
    countedTo_ = 0;
    instructions = 0;
    iram.fill(0); // not as the silicon, whose RAM holds what it held: runs are repeatable
    inService_ = 0;
    polledTcon_ = polledScon_ = 0;
    blockNext_ = false;
    noteRunMode();
    timer1Overflows_ = clockSyncCycle_ = clockSyncOverflows_ = serialPulses_ = 0;
    halfPulse_ = false;
    txBusy_ = false;
    rxQueue_.clear();
    rxLineFree_ = 0;
    mode0Receiving_ = false;
    t0Edges_ = t1Edges_ = 0;
    pins_.fill(0xFF);
    updateLevelInterrupts();
    peripheralsChanged();
    settle();
}

std::uint8_t Cpu51::sfr(std::uint8_t address) const {
    if (address == PSW) {
        return pswWithParity();
    }
    if (uncounted() != 0 && address >= TL0 && address <= TH1) {
        // What the timer registers hold once the cycles left to count are counted.
        std::array<std::uint8_t, 4> timers{sfr_[TL0 - 0x80], sfr_[TL1 - 0x80], sfr_[TH0 - 0x80],
                                           sfr_[TH1 - 0x80]};
        std::uint8_t tcon = sfr_[TCON - 0x80];
        std::uint8_t tmod = sfr_[TMOD - 0x80];
        if ((tcon & TR0) != 0) {
            countTimer(timers[0], timers[2], tmod & 3, uncounted());
        }
        if ((tcon & TR1) != 0 && ((tmod >> 4) & 3) != 3) {
            countTimer(timers[1], timers[3], (tmod >> 4) & 3, uncounted());
        }
        return timers[address - TL0];
    }
    return sfr_[address - 0x80U];
}

std::uint8_t Cpu51::readSfr(std::uint8_t a) {
    switch (kindOf(a)) {
    case SfrKind::Missing: return 0xFF; // an SFR the 8051 lacks reads as FFh
    case SfrKind::Port: return static_cast<std::uint8_t>(sfr_[a - 0x80] & pins_[portOf(a)]);
    case SfrKind::TimerCount: countUncounted(); break;
    case SfrKind::Psw: return pswWithParity();
    case SfrKind::Sbuf: return sbufIn_;
    default: break;
    }
    return sfr_[a - 0x80];
}

std::uint8_t Cpu51::readLatch(std::uint8_t a) {
    return a >= 0x80 && kindOf(a) == SfrKind::Port ? sfr_[a - 0x80] : readDirect(a);
}

void Cpu51::writeSfr(std::uint8_t a, std::uint8_t v) {
    std::uint8_t& held = sfr_[a - 0x80];
    switch (kindOf(a)) {
    case SfrKind::Missing: return;
    case SfrKind::Plain:
    case SfrKind::Psw: held = v; return;
    case SfrKind::Port:
        held = v;
        board_->portLatchWritten(static_cast<int>(portOf(a)), v);
        if (a == P3) {
            updateLevelInterrupts();
        }
        return;
    case SfrKind::TimerCount:
    case SfrKind::TimerControl:
        countUncounted(); // counted under the setting they ran with
        held = v;
        peripheralsChanged();
        if (a == TCON) {
            flagsChanged();
            updateLevelInterrupts();
        }
        return;
    case SfrKind::Sbuf: startTransmit(v); return;
    case SfrKind::Scon:
        syncSerialClock(); // the pulses so far, under the mode they came with
        held = v;
        flagsChanged();
        // Mode 0 reception starts when REN is set and RI is clear.
        if ((v & 0xC0) == 0 && (v & 0x10) != 0 && (v & 0x01) == 0 && !mode0Receiving_) {
            startMode0Reception();
        }
        return;
    case SfrKind::Pcon:
        syncSerialClock(); // SMOD halves the baud rate from here on
        held = v;
        noteRunMode();
        return;
    case SfrKind::Ie:
        held = v;
        noteRunMode();
        blockNextVectoring();
        return;
    case SfrKind::Ip:
        held = v;
        blockNextVectoring();
        return;
    }
}

bool Cpu51::readSfrBit(std::uint8_t bit, bool latch) {
    auto address = static_cast<std::uint8_t>(bit & 0xF8);
    std::uint8_t byte = latch ? readLatch(address) : readSfr(address);
    return ((byte >> (bit & 7)) & 1) != 0;
}

void Cpu51::writeSfrBit(std::uint8_t bit, bool value) {
    auto mask = static_cast<std::uint8_t>(1U << (bit & 7));
    auto address = static_cast<std::uint8_t>(bit & 0xF8);
    std::uint8_t byte = readLatch(address); // read-modify-write reads the port latch
    writeSfr(address, static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask));
}

} // namespace core51
