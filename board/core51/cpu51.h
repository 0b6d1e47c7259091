// An MCS-51 core of the original 8051: 128 bytes of internal RAM, the 21 SFRs of the standard
// map, timers 0 and 1, the serial port, five interrupt sources on two priority levels, ports
// and PCON's idle and power-down. Code and external data belong to the board around it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace core51 {

// SFR addresses.
enum Sfr : std::uint8_t {
    P0 = 0x80,
    SP = 0x81,
    DPL = 0x82,
    DPH = 0x83,
    PCON = 0x87,
    TCON = 0x88,
    TMOD = 0x89,
    TL0 = 0x8A,
    TL1 = 0x8B,
    TH0 = 0x8C,
    TH1 = 0x8D,
    P1 = 0x90,
    SCON = 0x98,
    SBUF = 0x99,
    P2 = 0xA0,
    IE = 0xA8,
    P3 = 0xB0,
    IP = 0xB8,
    PSW = 0xD0,
    ACC = 0xE0,
    B = 0xF0,
};

// What reading or writing each SFR involves, by address 80h-FFh.
enum class SfrKind : std::uint8_t {
    Missing, // an address the 8051 has no SFR at
    Plain,
    Port,
    TimerCount,   // TL0, TL1, TH0, TH1
    TimerControl, // TCON, TMOD
    Psw,
    Sbuf,
    Scon,
    Pcon,
    Ie,
    Ip,
};

inline constexpr std::array<SfrKind, 128> SFR_KINDS = [] {
    std::array<SfrKind, 128> kinds{};
    auto set = [&kinds](SfrKind kind, std::initializer_list<Sfr> addresses) {
        for (Sfr a : addresses) {
            kinds[a - 0x80U] = kind;
        }
    };
    set(SfrKind::Plain, {SP, DPL, DPH, ACC, B});
    set(SfrKind::Port, {P0, P1, P2, P3});
    set(SfrKind::TimerCount, {TL0, TL1, TH0, TH1});
    set(SfrKind::TimerControl, {TCON, TMOD});
    set(SfrKind::Psw, {PSW});
    set(SfrKind::Sbuf, {SBUF});
    set(SfrKind::Scon, {SCON});
    set(SfrKind::Pcon, {PCON});
    set(SfrKind::Ie, {IE});
    set(SfrKind::Ip, {IP});
    return kinds;
}();

inline SfrKind kindOf(std::uint8_t address) {
    return SFR_KINDS[address - 0x80U];
}

// PSW bits.
constexpr std::uint8_t PSW_CY = 0x80, PSW_AC = 0x40, PSW_OV = 0x04, PSW_P = 0x01;
// TCON bits.
constexpr std::uint8_t IT0 = 0x01, IE0 = 0x02, IT1 = 0x04, IE1 = 0x08, TR0 = 0x10, TF0 = 0x20,
                       TR1 = 0x40, TF1 = 0x80;
// SCON bits.
constexpr std::uint8_t RI = 0x01, TI = 0x02, RB8 = 0x04, TB8 = 0x08, REN = 0x10, SM2 = 0x20;

// What the board supplies: external data memory, the serial line and the port pins' effects.
class Board51 {
public:
    virtual ~Board51() = default;
    virtual std::uint8_t readExternal(std::uint16_t /*address*/) { return 0xFF; }
    virtual void writeExternal(std::uint16_t /*address*/, std::uint8_t /*value*/) {}
    // MOVX @R0/@R1: P2 drives the high address lines, Ri the low ones.
    virtual std::uint8_t readExternalPaged(std::uint8_t p2, std::uint8_t low) {
        return readExternal(static_cast<std::uint16_t>(p2 << 8 | low));
    }
    virtual void writeExternalPaged(std::uint8_t p2, std::uint8_t low, std::uint8_t value) {
        writeExternal(static_cast<std::uint16_t>(p2 << 8 | low), value);
    }
    // A byte the serial port has sent, when its last data bit has gone out (cycle: machine
    // cycles since reset).
    virtual void serialSent(std::uint8_t /*byte*/, bool /*ninthBit*/, std::uint64_t /*cycle*/) {}
    // Mode 0 reception shifts in eight bits from the board.
    virtual std::uint8_t serialShiftIn() { return 0xFF; }
    virtual void portLatchWritten(int /*port*/, std::uint8_t /*latch*/) {}
};

class Cpu51 {
public:
    // code: the 64 KB the CPU fetches from, as the board maps it.
    Cpu51(const std::uint8_t* code, Board51& board);

    void reset();
    // The board maps its memories anew (a mode latch): code is fetched from here on.
    void setCode(const std::uint8_t* code) { code_ = code; }
    // Executes one instruction, or one machine cycle of idle, or an interrupt's vectoring
    // followed by the handler's first instruction; answers the machine cycles taken.
    int step() {
        // While no interrupt can be asked for, the flags need no polling: the common case,
        // inline in the board's loop.
        if (steady_) [[likely]] {
            std::uint8_t op = fetch();
            int n = execute(op);
            if (!quietCycles(n)) {
                tickSteady(n);
            }
            ++instructions;
            return n;
        }
        // Most often no request is up: that test first.
        if ((!requestPolled() || blockNext_) && (sfr_[PCON - 0x80] & 3) == 0) {
            return executePolled(); // no interrupt to vector to now
        }
        return stepPolled();
    }
    // Right after a step that jumped back: when the code at the PC only waits (SJMP $, LJMP $,
    // AJMP $, JB or JNB bit,$, or a delay: NOPs and a DJNZ of a register, of the RAM, of B or of
    // A back to the first of them) while nothing but the timers' counting goes on and no
    // interrupt can come, runs as many of its loops as end at or first past limit, or before
    // a timer overflows or the count ends, all at once, to the very state they would leave.
    // Answers the machine cycles passed; 0 when it is no such wait now.
    std::uint64_t repeatWait(std::uint64_t limit) { return notAWait_[pc] ? 0 : waitAtOnce(limit); }

    // The board drives the pins: external levels of a port (the pin reads latch AND level).
    void setPortPins(int port, std::uint8_t levels);
    std::uint8_t portPins(int port) const { return pins_[static_cast<std::size_t>(port)]; }
    // A byte arriving on RXD, its start bit beginning now (or after the bytes before it).
    void receiveSerial(std::uint8_t byte, bool ninthBit = true);

    // State, for traces, tests and the board.
    std::uint16_t pc = 0;
    std::uint64_t cycles = 0;
    std::uint64_t instructions = 0;
    std::array<std::uint8_t, 128> iram{};
    std::uint8_t sfr(std::uint8_t address) const;
    // From outside the program: a write to IE or IP here blocks no interrupt.
    void setSfr(std::uint8_t address, std::uint8_t value) {
        bool blocked = blockNext_;
        writeDirect(address, value);
        blockNext_ = blocked;
    }
    std::uint8_t reg(int n) const { return iram[(sfr_[PSW - 0x80] & 0x18) + n]; }
    std::uint16_t dptr() const {
        return static_cast<std::uint16_t>(sfr_[DPH - 0x80] << 8 | sfr_[DPL - 0x80]);
    }
    bool idle() const { return (sfr_[PCON - 0x80] & 1) != 0; }
    bool poweredDown() const { return (sfr_[PCON - 0x80] & 2) != 0; }
    std::uint8_t receiveBuffer() const { return sbufIn_; }
    // Sending, receiving, or bytes waiting to come in.
    bool serialBusy() const { return txBusy_ || mode0Receiving_ || !rxQueue_.empty(); }
    int interruptLevelsActive() const { return inService_; }

private:
    friend struct Opcodes; // the instructions, family by family

    // Memory of the CPU.
    // Internal RAM is the common case and stays inline, as do the SFRs that are only stored;
    // the others take the long way.
    std::uint8_t readDirect(std::uint8_t a) {
        if (a < 0x80) {
            return iram[a];
        }
        return kindOf(a) == SfrKind::Plain ? sfr_[a - 0x80] : readSfr(a);
    }
    std::uint8_t readLatch(std::uint8_t a);
    void writeDirect(std::uint8_t a, std::uint8_t v) {
        if (a < 0x80) {
            iram[a] = v;
        } else if (kindOf(a) == SfrKind::Plain) {
            sfr_[a - 0x80] = v;
        } else {
            writeSfr(a, v);
        }
    }
    std::uint8_t readSfr(std::uint8_t a);
    void writeSfr(std::uint8_t a, std::uint8_t v);
    std::uint8_t readIndirect(std::uint8_t a) const { return a < 0x80 ? iram[a] : 0xFF; }
    void writeIndirect(std::uint8_t a, std::uint8_t v) {
        if (a < 0x80) {
            iram[a] = v;
        }
    }
    // Bits 00h-7Fh are the RAM's 20h-2Fh, inline; the SFRs' bits take the long way.
    bool readBit(std::uint8_t bit, bool latch = false) {
        if (bit < 0x80) {
            return ((iram[0x20 + (bit >> 3)] >> (bit & 7)) & 1) != 0;
        }
        return readSfrBit(bit, latch);
    }
    void writeBit(std::uint8_t bit, bool value) {
        if (bit < 0x80) {
            auto mask = static_cast<std::uint8_t>(1U << (bit & 7));
            std::uint8_t& byte = iram[0x20 + (bit >> 3)];
            byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
        } else {
            writeSfrBit(bit, value);
        }
    }
    bool readSfrBit(std::uint8_t bit, bool latch);
    void writeSfrBit(std::uint8_t bit, bool value);
    std::uint8_t& rn(int n) { return iram[(sfr_[PSW - 0x80] & 0x18) + n]; }
    std::uint8_t& acc() { return sfr_[ACC - 0x80]; }
    // PSW as kept: the parity bit is worked out from A only when PSW is read, not after
    // every instruction.
    std::uint8_t& psw() { return sfr_[PSW - 0x80]; }
    std::uint8_t pswWithParity() const;
    void push(std::uint8_t v) {
        std::uint8_t& sp = sfr_[SP - 0x80];
        ++sp;
        writeIndirect(sp, v);
    }
    std::uint8_t pop() {
        std::uint8_t& sp = sfr_[SP - 0x80];
        std::uint8_t v = readIndirect(sp);
        --sp;
        return v;
    }
    std::uint8_t fetch() { return code_[pc++]; }
    void setCarry(bool c) {
        psw() = static_cast<std::uint8_t>(c ? psw() | PSW_CY : psw() & ~PSW_CY);
    }
    bool carry() { return (psw() & PSW_CY) != 0; }

    int stepPolled();
    // Carries out the instruction whose opcode was just fetched; answers its machine cycles.
#ifdef __EMSCRIPTEN__
    int execute(std::uint8_t op);
#else
    // Natively a call through the handlers' table (Opcodes::TABLE) costs least.
    using Handler = int (*)(Cpu51& cpu, std::uint8_t op);
    static const Handler* const HANDLERS;
    int execute(std::uint8_t op) {
        return HANDLERS[op](*this, op);
    }
#endif
    // Cycles in which nothing happens but counting: the running timers are left to count them
    // later, all at once.
    bool quietCycles(int machineCycles) {
        std::uint64_t after = cycles + static_cast<std::uint64_t>(machineCycles);
        if (after >= quietUntil_) {
            return false;
        }
        cycles = after;
        return true;
    }
    std::uint64_t waitAtOnce(std::uint64_t limit);
    // Most instructions see no enabled request at all: the priorities need not be looked at.
    bool requestPolled() const {
        return ((polledTcon_ & enabledTcon_) | (polledScon_ & enabledScon_)) != 0;
    }
    // One instruction of a program with interrupts enabled: the flags raised before its last
    // cycle are the ones its end polls.
    int executePolled() {
        std::uint8_t tconBefore = sfr_[TCON - 0x80];
        std::uint8_t sconBefore = sfr_[SCON - 0x80];
        // An interrupt is served after an instruction only when its flag was set before the
        // instruction's final cycle, and never right after RETI or a write to IE or IP (which
        // set blockNext_ again).
        blockNext_ = false;
        std::uint8_t op = fetch();
        int n = execute(op);
        risenTcon_ = risenScon_ = 0;
        if (quietCycles(n)) {
            polledTcon_ = tconBefore;
            polledScon_ = sconBefore;
        } else {
            tickPolled(n, tconBefore, sconBefore);
        }
        ++instructions;
        settle();
        return n;
    }
    void jumpRelative(std::uint8_t offset) {
        pc = static_cast<std::uint16_t>(pc + static_cast<std::int8_t>(offset));
    }

    // Peripherals, advanced by machine cycles.
    void tick(int machineCycles);
    void tickEach(int machineCycles);   // when something happens in them
    void tickSteady(int machineCycles); // the same, after a steady instruction
    // Adds the cycles the running timers have been left to count into TL and TH.
    void countUncounted();
    // After a change to what runs (a timer's setting or count, the serial port, the pins):
    // works out how many cycles may go by with nothing happening but counting.
    void peripheralsChanged();
    // The cycles of an instruction in which something besides the timers' counting happens:
    // the flags raised before its last cycle are the ones its interrupt polling sees.
    void tickPolled(int machineCycles, std::uint8_t tconBefore, std::uint8_t sconBefore);
    // Whether only timers 0 and 1 run, in the modes that count machine cycles: they are then
    // counted for a whole instruction at once rather than cycle by cycle.
    bool timersOnly() const;
    // Counts an instruction's cycles into such timers, raises the flags of overflows before
    // the last cycle and answers those of an overflow in the last one.
    std::uint8_t countTimerCycles(int machineCycles);
    void tickTimers(int machineCycles);
    void setTcon(std::uint8_t bits);
    void updateLevelInterrupts();
    void setScon(std::uint8_t bits);
    bool interruptPending(int& vector, bool& high) const;
    void vector(int address, bool high);

    // The serial port (serial_port.cpp).
    struct Frame {
        std::uint8_t byte;
        bool ninth;
        std::uint64_t start; // the counters' pulse at which its start bit is seen
    };
    // Brings the divide-by-16 counters' pulses up to now; before a change of SCON or PCON,
    // so that the pulses so far are counted under the setting they came with.
    void syncSerialClock();
    void tickSerial(); // after the timers, in the same cycles
    void startTransmit(std::uint8_t byte);
    void startMode0Reception();
    void shiftInFrame(const Frame& frame);

    const std::uint8_t* code_;
    Board51* board_; // a pointer, so that a copy of the state can be assigned back
    std::array<std::uint8_t, 128> sfr_{};
    std::array<std::uint8_t, 4> pins_{0xFF, 0xFF, 0xFF, 0xFF};
    std::uint8_t sbufIn_ = 0;
    // Interrupt state: the levels in service (bit 0 low, bit 1 high), the flags as the last
    // polling cycle saw them, and whether the last instruction blocks the next vectoring.
    int inService_ = 0;
    std::uint8_t polledTcon_ = 0;
    std::uint8_t polledScon_ = 0;
    // Set by the instructions that block it: RETI, and any write to IE or IP. They end a
    // steady run (below), so that the steady instructions need not clear it.
    bool blockNext_ = false;
    void blockNextVectoring() {
        blockNext_ = true;
        steady_ = false;
    }
    // Neither idle nor powered down, and no interrupt can be asked for until the flags or IE
    // change: EA is clear, or the flags the last instruction polled are TCON and SCON as they
    // stand and IE lets none of them through. The instructions then neither poll nor keep what
    // they polled (it stays as it is). Cleared as the flags, IE or PCON change, or as an
    // instruction blocks the next vectoring; worked out again as the next instruction that
    // polls ends.
    bool steady_ = true;
    bool steadyPolled_ = false; // EA was set when steady_ was
    void settle();
    void flagsChanged() {
        if (steadyPolled_) {
            steady_ = false;
        }
    }
    // The request flags of TCON and SCON that IE lets through (kept as IE is written).
    std::uint8_t enabledTcon_ = 0;
    std::uint8_t enabledScon_ = 0;
    void noteRunMode() {
        std::uint8_t ie = sfr_[IE - 0x80];
        steady_ = false; // until the instruction ends
        enabledTcon_ =
            static_cast<std::uint8_t>(((ie & 1) != 0 ? IE0 : 0) | ((ie & 2) != 0 ? TF0 : 0) |
                                      ((ie & 4) != 0 ? IE1 : 0) | ((ie & 8) != 0 ? TF1 : 0));
        enabledScon_ = (ie & 0x10) != 0 ? RI | TI : 0;
    }
    std::uint8_t risenTcon_ = 0; // flags the peripherals set during the current instruction
    std::uint8_t risenScon_ = 0;
    // Where jumps back landed on code that is no wait (a keypad's polling loop, say): not
    // looked at again. Kept across a change of the code, it can only miss a wait, never take
    // one that is not.
    std::bitset<65536> notAWait_;
    // The cycle up to which the running timers have counted into TL and TH, and the one before
    // which cycles may go by uncounted: before the first overflow (the cycle counted to while
    // anything else runs, so that every cycle is then worked out).
    std::uint64_t countedTo_ = 0;
    std::uint64_t quietUntil_ = 0;
    int uncounted() const {
        return static_cast<int>(cycles - countedTo_);
    }
    int t0Edges_ = 0; // falling edges on T0 and T1 not yet counted
    int t1Edges_ = 0;
    // Serial port. The pulses into its divide-by-16 counters (timer 1's overflows in modes
    // 1 and 3, the oscillator in mode 2, through SMOD's divide-by-2) are counted since reset,
    // but only brought up to date when the port is busy or about to be: an idle port costs
    // the instructions nothing.
    std::uint64_t timer1Overflows_ = 0; // since reset
    std::uint64_t clockSyncCycle_ = 0;  // the cycle and overflows the pulses are counted to
    std::uint64_t clockSyncOverflows_ = 0;
    bool halfPulse_ = false; // the divide-by-2 stage holds an odd pulse
    std::uint64_t serialPulses_ = 0;
    bool txBusy_ = false;
    bool txInCycles_ = false;  // mode 0: txDone_ is a machine cycle, else a pulse
    std::uint64_t txDone_ = 0; // when TI rises
    std::uint8_t txByte_ = 0;
    bool txNinth_ = false;
    std::deque<Frame> rxQueue_;    // frames arriving, the first one being shifted in
    std::uint64_t rxLineFree_ = 0; // the first pulse a further start bit can be seen at
    bool mode0Receiving_ = false;
    std::uint64_t mode0RxDone_ = 0;
};

} // namespace core51
