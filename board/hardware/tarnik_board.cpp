#include "tarnik_board.h"

#include <algorithm>

namespace board {

namespace {
constexpr std::uint8_t INT0_PIN = 0x04;
constexpr std::uint8_t INT1_PIN = 0x08;
} // namespace

// The reset vector, LJMP INIT, tells where the monitor's own code begins.
TarnikBoard::TarnikBoard(const Eprom& eprom)
    : cpu_(romView_.data(), *this), lcd_(static_cast<double>(CYCLES_PER_SECOND) / 1e6),
      stopwatch_(static_cast<std::uint16_t>(eprom[0] == 0x02 ? eprom[1] << 8 | eprom[2] : 0x8000)) {
    std::copy(eprom.begin(), eprom.end(), romView_.begin());
    std::copy(eprom.begin(), eprom.end(), romView_.begin() + EPROM_SIZE);
    std::copy(eprom.begin(), eprom.end(), ramView_.begin() + EPROM_SIZE);
    powerOn();
}

void TarnikBoard::powerOn() {
    std::fill(ramView_.begin(), ramView_.begin() + EPROM_SIZE, 0xFF);
    keys_.releaseAll();
    keyChanges_.clear();
    tapsEnd_ = 0;
    scheduleEvents();
    pressResetKey();
    lcd_.powerOn(cpu_.cycles);
}

// The reset line reaches the processor, the mode latch, the 8255 and the display's latches;
// the converters have none.
void TarnikBoard::pressResetKey() {
    cpu_.reset();
    port1_ = 0xFF;
    ppi_.reset();
    ppiChanged();
    display_.reset(cpu_.cycles);
    setMode(0);
}

void TarnikBoard::setMode(std::uint8_t mode) {
    mode_ = mode;
    cpu_.setCode((mode & MODE_RAM_CODE) != 0 ? ramView_.data() : romView_.data());
    driveP3();
}

void TarnikBoard::driveP3() {
    auto pins = static_cast<std::uint8_t>(0xFF & ~((mode_ & MODE_STEP) != 0 ? INT0_PIN : 0) &
                                          ~(int1Low_ ? INT1_PIN : 0));
    cpu_.setPortPins(3, pins);
}

void TarnikBoard::ppiChanged() {
    motor_.drive(ppi_.pins(Ppi8255::C) & 0x0F);
}

void TarnikBoard::setPinSwitch(int port, int bit, bool high) {
    ppi_.setSwitch(port, bit, high);
    ppiChanged();
    ++ioChanges_;
}

void TarnikBoard::setKnob(int knob, std::uint8_t value) {
    adc_.setKnob(knob, value, cpu_.cycles);
    ++ioChanges_;
}

inline int TarnikBoard::stepOnce(std::uint16_t before) {
    if (cpu_.cycles >= nextEvent_) {
        runEvents();
    }
    int cycles = cpu_.step();
    stopwatch_.stepped(before, cpu_.pc, cycles);
    return cycles;
}

int TarnikBoard::step() {
    return stepOnce(cpu_.pc);
}

void TarnikBoard::runEvents() {
    while (!keyChanges_.empty() && keyChanges_.front().at <= cpu_.cycles) {
        keys_.set(keyChanges_.front().key, keyChanges_.front().down);
        keyChanges_.erase(keyChanges_.begin());
    }
    adc_.update(cpu_.cycles);
    followInt1();
    scheduleEvents();
}

void TarnikBoard::followInt1() {
    if (int1Low_ != adc_.interruptLine(cpu_.cycles)) {
        int1Low_ = !int1Low_;
        driveP3();
    }
}

void TarnikBoard::scheduleEvents() {
    nextEvent_ = std::min<std::uint64_t>(keyChanges_.empty() ? ~0ULL : keyChanges_.front().at,
                                         adc_.nextChange());
}

void TarnikBoard::runUntil(std::uint64_t cycle) {
    while (cpu_.cycles < cycle) {
        stepWithin(cycle);
    }
}

int TarnikBoard::stepWithin(std::uint64_t limit) {
    std::uint16_t before = cpu_.pc;
    int cycles = stepOnce(before);
    if (cpu_.pc <= before) {
        // A loop that only waits: on to the limit, or to the next key change or INT1 change.
        if (std::uint64_t waited = cpu_.repeatWait(std::min(limit, nextEvent_)); waited != 0) {
            stopwatch_.stepped(cpu_.pc, cpu_.pc, static_cast<int>(waited));
            cycles += static_cast<int>(waited);
        }
    }
    return cycles;
}

void TarnikBoard::tapKey(Key key, std::uint64_t cyclesDown) {
    std::uint64_t start = std::max(cpu_.cycles, tapsEnd_);
    keyChanges_.push_back({key, true, start});
    keyChanges_.push_back({key, false, start + cyclesDown});
    tapsEnd_ = start + 2 * cyclesDown;
    scheduleEvents();
}

void TarnikBoard::loadRam(std::uint16_t address, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && address + i < MONITOR_PAGE; ++i) {
        ramView_[address + i] = bytes[i];
    }
}

std::uint8_t TarnikBoard::readExternal(std::uint16_t address) {
    if (address < EPROM_SIZE) {
        return ramView_[address];
    }
    switch (address) {
    case IO_CSKB0: return keys_.row(0);
    case IO_CSKB1: return keys_.row(1);
    case IO_CSMOD: return mode_;
    case IO_LCDRC: return lcd_.readStatus(cpu_.cycles);
    case IO_LCDRD: return lcd_.readData(cpu_.cycles);
    case IO_CS55A:
    case IO_CS55A + 1:
    case IO_CS55A + 2:
    case IO_CS55A + 3: return ppi_.read(address - IO_CS55A);
    case IO_CSAD: {
        std::uint8_t result = adc_.read(cpu_.cycles);
        followInt1();
        scheduleEvents();
        return result;
    }
    default: return 0xFF; // nothing fitted there, or a latch that cannot be read
    }
}

void TarnikBoard::writeExternal(std::uint16_t address, std::uint8_t value) {
    if (address < EPROM_SIZE) {
        ramView_[address] = value; // code and data at once
        return;
    }
    switch (address) {
    case IO_CSMOD: setMode(value); break;
    case IO_LCDWC: lcd_.writeInstruction(value, cpu_.cycles); break;
    case IO_LCDWD: lcd_.writeData(value, cpu_.cycles); break;
    case IO_CS55A:
    case IO_CS55A + 1:
    case IO_CS55A + 2:
    case IO_CS55A + 3:
        ppi_.write(address - IO_CS55A, value);
        ppiChanged();
        ++ioChanges_;
        break;
    case IO_CSDS:
        display_.writeDigits(value, cpu_.cycles);
        ++ioChanges_;
        break;
    case IO_CSDB:
        display_.writeSegments(value, cpu_.cycles);
        ++ioChanges_;
        break;
    case IO_CSDA:
        ++ioChanges_;
        adc_.setDac(value, cpu_.cycles);
        dac_.write(value, cpu_.cycles);
        if (dacWritten) {
            dacWritten(value, cpu_.cycles);
        }
        break;
    case IO_CSMX: adc_.selectChannel(value, cpu_.cycles); break;
    case IO_CSAD:
        adc_.start(cpu_.cycles);
        followInt1();
        scheduleEvents();
        break;
    default: break;
    }
}

// The PC has already moved past the one-byte MOVX, so it tells where the instruction was.
std::uint16_t TarnikBoard::pagedAddress(std::uint8_t p2, std::uint8_t low) const {
    if (cpu_.pc > 0x8000) {
        return static_cast<std::uint16_t>(MONITOR_PAGE | low);
    }
    return static_cast<std::uint16_t>(p2 << 8 | low);
}

std::uint8_t TarnikBoard::readExternalPaged(std::uint8_t p2, std::uint8_t low) {
    return readExternal(pagedAddress(p2, low));
}

void TarnikBoard::writeExternalPaged(std::uint8_t p2, std::uint8_t low, std::uint8_t value) {
    writeExternal(pagedAddress(p2, low), value);
}

void TarnikBoard::serialSent(std::uint8_t byte, bool, std::uint64_t cycle) {
    if (byteSent) {
        byteSent(byte, cycle + CYCLES_PER_SERIAL_BIT);
    }
}

void TarnikBoard::portLatchWritten(int port, std::uint8_t latch) {
    if (port == 1) {
        port1_ = latch;
    }
}

} // namespace board
