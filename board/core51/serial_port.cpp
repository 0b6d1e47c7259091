// The serial port in its four modes. In modes 1 to 3 both directions run on divide-by-16
// counters: the transmitter's bit times are in step with its free-running counter, not with
// the write to SBUF; the receiver resets its own counter when it sees a start bit, so its
// bit times are in step with the incoming frame. Mode 0 shifts one bit a machine cycle.
#include "cpu51.h"

#include <algorithm>

namespace core51 {

namespace {

// The counters' input pulses in a machine cycle of mode 2: the oscillator halved.
constexpr std::uint64_t MODE2_PULSES_PER_CYCLE = 6;
// TI after the write to SBUF in mode 1: the start bit goes out at the first rollover of the
// counter, each data bit at the next; TI comes with the stop bit, at the 10th rollover.
constexpr std::uint64_t MODE1_TI_ROLLOVER = 10;
constexpr std::uint64_t MODES23_TI_ROLLOVER = 11; // the ninth bit before the stop bit
// The receiver takes RXD at the 7th, 8th and 9th of a bit time's 16 states and shifts the
// majority in as the 10th begins. Its tenth shift (the stop bit in mode 1, the ninth data
// bit in modes 2 and 3) loads SBUF and RB8 and sets RI.
constexpr std::uint64_t SHIFT_IN_BIT = 9;
constexpr std::uint64_t FINAL_SHIFT = 9 * 16 + SHIFT_IN_BIT;
// Mode 0: TI, or RI, at the start of the 10th machine cycle after the write that began it.
constexpr std::uint64_t MODE0_CYCLES = 10;
// Frames on their way in, as a serial driver buffers them: a flooded line loses what does not
// fit rather than holding the port busy for hours and the memory without bound.
constexpr std::size_t MOST_FRAMES_WAITING = 4096;

int serialMode(std::uint8_t scon) {
    return scon >> 6;
}

} // namespace

void Cpu51::syncSerialClock() {
    countUncounted(); // the overflows of timer 1 in cycles not yet counted
    std::uint64_t oscillator = cycles - clockSyncCycle_;
    std::uint64_t overflows = timer1Overflows_ - clockSyncOverflows_;
    clockSyncCycle_ = cycles;
    clockSyncOverflows_ = timer1Overflows_;
    int mode = serialMode(sfr_[SCON - 0x80]);
    // Mode 0 has its own shift clock: the counters get nothing.
    std::uint64_t input = mode == 2   ? MODE2_PULSES_PER_CYCLE * oscillator
                          : mode != 0 ? overflows
                                      : 0;
    if ((sfr_[PCON - 0x80] & 0x80) != 0) {
        serialPulses_ += input;
    } else {
        // Without SMOD a free-running divide-by-2 stage passes every second pulse.
        std::uint64_t halves = input + (halfPulse_ ? 1 : 0);
        serialPulses_ += halves / 2;
        halfPulse_ = halves % 2 != 0;
    }
}

void Cpu51::startTransmit(std::uint8_t byte) {
    std::uint8_t scon = sfr_[SCON - 0x80];
    int mode = serialMode(scon);
    syncSerialClock();
    txByte_ = byte;
    txNinth_ = mode >= 2 ? (scon & TB8) != 0 : true;
    txBusy_ = true;
    txInCycles_ = mode == 0;
    if (txInCycles_) {
        txDone_ = cycles + MODE0_CYCLES;
    } else {
        // A byte written while the last one's stop bit goes out waits for the rollover that
        // ends it: frames follow each other without a gap but never overlap.
        std::uint64_t firstRollover = (serialPulses_ / 16 + 1) * 16;
        txDone_ = firstRollover + 16 * ((mode == 1 ? MODE1_TI_ROLLOVER : MODES23_TI_ROLLOVER) - 1);
    }
    peripheralsChanged();
}

void Cpu51::startMode0Reception() {
    mode0Receiving_ = true;
    mode0RxDone_ = cycles + MODE0_CYCLES;
    peripheralsChanged();
}

void Cpu51::receiveSerial(std::uint8_t byte, bool ninthBit) {
    if (rxQueue_.size() >= MOST_FRAMES_WAITING) {
        return;
    }
    syncSerialClock();
    int mode = serialMode(sfr_[SCON - 0x80]);
    // The start bit's falling edge is seen at the counters' next pulse, or when the frames
    // before it have ended.
    std::uint64_t start = std::max(serialPulses_ + 1, rxLineFree_);
    rxQueue_.push_back({byte, ninthBit, start});
    rxLineFree_ = start + 16 * (mode == 1 ? 10 : 11);
    peripheralsChanged();
}

void Cpu51::shiftInFrame(const Frame& frame) {
    std::uint8_t scon = sfr_[SCON - 0x80];
    if ((scon & REN) == 0 || (scon & RI) != 0) {
        return; // a frame that finds RI still set is lost
    }
    // With SM2 set only a frame whose ninth bit (in mode 1 the stop bit) is 1 counts.
    bool ninth = serialMode(scon) == 1 ? true : frame.ninth;
    if ((scon & SM2) == 0 || ninth) {
        sbufIn_ = frame.byte;
        sfr_[SCON - 0x80] = static_cast<std::uint8_t>(ninth ? scon | RB8 : scon & ~RB8);
        setScon(RI);
    }
}

void Cpu51::tickSerial() {
    syncSerialClock();
    if (txBusy_ && (txInCycles_ ? cycles : serialPulses_) >= txDone_) {
        txBusy_ = false;
        setScon(TI);
        board_->serialSent(txByte_, txNinth_, cycles);
    }
    if (mode0Receiving_ && cycles >= mode0RxDone_) {
        mode0Receiving_ = false;
        sbufIn_ = board_->serialShiftIn();
        setScon(RI);
    }
    while (!rxQueue_.empty() && serialPulses_ >= rxQueue_.front().start + FINAL_SHIFT) {
        shiftInFrame(rxQueue_.front());
        rxQueue_.pop_front();
    }
}

} // namespace core51
