#include "tarnik_board.h"

#include <algorithm>

namespace board {

namespace {
constexpr std::uint8_t INT0_PIN = 0x04;
} // namespace

TarnikBoard::TarnikBoard(const Eprom& eprom)
    : cpu_(romView_.data(), *this), lcd_(static_cast<double>(CYCLES_PER_SECOND) / 1e6) {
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
    pressResetKey();
    lcd_.powerOn(cpu_.cycles);
}

void TarnikBoard::pressResetKey() {
    cpu_.reset();
    port1_ = 0xFF;
    setMode(0);
}

void TarnikBoard::setMode(std::uint8_t mode) {
    mode_ = mode;
    cpu_.setCode((mode & MODE_RAM_CODE) != 0 ? ramView_.data() : romView_.data());
    cpu_.setPortPins(3, (mode & MODE_STEP) != 0 ? static_cast<std::uint8_t>(~INT0_PIN) : 0xFF);
}

int TarnikBoard::step() {
    while (!keyChanges_.empty() && keyChanges_.front().at <= cpu_.cycles) {
        keys_.set(keyChanges_.front().key, keyChanges_.front().down);
        keyChanges_.erase(keyChanges_.begin());
    }
    return cpu_.step();
}

void TarnikBoard::runUntil(std::uint64_t cycle) {
    while (cpu_.cycles < cycle) {
        step();
    }
}

void TarnikBoard::tapKey(Key key, std::uint64_t cyclesDown) {
    std::uint64_t start = std::max(cpu_.cycles, tapsEnd_);
    keyChanges_.push_back({key, true, start});
    keyChanges_.push_back({key, false, start + cyclesDown});
    tapsEnd_ = start + 2 * cyclesDown;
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
    default: return 0xFF; // nothing fitted there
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
