#include "tarnik_board.h"

#include <algorithm>

namespace board {

namespace {
constexpr std::uint8_t INT0_PIN = 0x04;
constexpr std::uint8_t INT1_PIN = 0x08;
} // namespace

// The reset vector, LJMP INIT, tells where the monitor's own code begins.
TarnikBoard::TarnikBoard(const Eprom& eprom)
    : cpu_(romView_.data(), *this),
      parts_(static_cast<std::uint16_t>(eprom[0] == 0x02 ? eprom[1] << 8 | eprom[2] : 0x8000)) {
    std::copy(eprom.begin(), eprom.end(), romView_.begin());
    std::copy(eprom.begin(), eprom.end(), romView_.begin() + EPROM_SIZE);
    std::copy(eprom.begin(), eprom.end(), ramView_.begin() + EPROM_SIZE);
    powerOn();
}

TarnikBoard::Parts::Parts(std::uint16_t monitorStart)
    : lcd(static_cast<double>(CYCLES_PER_SECOND) / 1e6), stopwatch(monitorStart) {}

void TarnikBoard::powerOn() {
    std::fill(ramView_.begin(), ramView_.begin() + EPROM_SIZE, 0xFF);
    parts_.keys.releaseAll();
    parts_.scheduled.clear();
    parts_.tapsEnd = 0;
    scheduleEvents();
    reset();
    parts_.lcd.powerOn(cpu_.cycles);
}

// The reset line reaches the processor, the mode latch, the 8255 and the display's latches;
// the converters have none.
void TarnikBoard::reset() {
    cpu_.reset();
    parts_.port1 = 0xFF;
    parts_.ppi.reset();
    ppiChanged();
    display_.reset(cpu_.cycles);
    setMode(0);
}

void TarnikBoard::setMode(std::uint8_t mode) {
    parts_.mode = mode;
    cpu_.setCode((mode & MODE_RAM_CODE) != 0 ? ramView_.data() : romView_.data());
    driveP3();
}

void TarnikBoard::driveP3() {
    auto pins = static_cast<std::uint8_t>(0xFF & ~((parts_.mode & MODE_STEP) != 0 ? INT0_PIN : 0) &
                                          ~(parts_.int1Low ? INT1_PIN : 0));
    cpu_.setPortPins(3, pins);
}

void TarnikBoard::ppiChanged() {
    parts_.motor.drive(parts_.ppi.pins(Ppi8255::C) & 0x0F);
}

// A key let go that was up, a knob turned to where it stands: nothing happens, and nothing is
// recorded (going back, such an input would otherwise end the recorded future).
bool TarnikBoard::changes(const Input& input) const {
    switch (input.kind) {
    case Input::KeyDown: return !parts_.keys.isDown(Key{input.which});
    case Input::KeyUp: return parts_.keys.isDown(Key{input.which});
    case Input::Knob: return parts_.adc.knob(input.which) != input.value;
    case Input::Switch:
        return ((parts_.ppi.switches(input.which / 8) >> (input.which % 8) & 1) != 0) !=
               (input.value != 0);
    case Input::ResetKey: return true;
    }
    return true;
}

void TarnikBoard::give(const Input& input) {
    if (!changes(input)) {
        return;
    }
    apply(input);
    if (inputGiven) {
        inputGiven(input, cpu_.cycles);
    }
}

void TarnikBoard::apply(const Input& input) {
    switch (input.kind) {
    case Input::KeyDown:
    case Input::KeyUp: parts_.keys.set(Key{input.which}, input.kind == Input::KeyDown); break;
    case Input::Knob:
        parts_.adc.setKnob(input.which, input.value, cpu_.cycles);
        ++parts_.ioChanges;
        break;
    case Input::Switch:
        parts_.ppi.setSwitch(input.which / 8, input.which % 8, input.value != 0);
        ppiChanged();
        ++parts_.ioChanges;
        break;
    case Input::ResetKey: reset(); break;
    }
}

void TarnikBoard::schedule(const ScheduledInput& input) {
    auto later = std::upper_bound(
        parts_.scheduled.begin(), parts_.scheduled.end(), input.at,
        [](std::uint64_t at, const ScheduledInput& other) { return at < other.at; });
    parts_.scheduled.insert(later, input);
    scheduleEvents();
}

void TarnikBoard::replay(const Input& input, std::uint64_t at, std::uint64_t replay) {
    schedule({input, at, replay});
}

std::vector<std::uint64_t> TarnikBoard::dropReplays() {
    std::vector<std::uint64_t> dropped;
    std::erase_if(parts_.scheduled, [&dropped](const ScheduledInput& input) {
        if (input.replay == NOT_REPLAYED) {
            return false;
        }
        dropped.push_back(input.replay);
        return true;
    });
    scheduleEvents();
    return dropped;
}

bool TarnikBoard::replaying() const {
    return std::any_of(parts_.scheduled.begin(), parts_.scheduled.end(),
                       [](const ScheduledInput& input) { return input.replay != NOT_REPLAYED; });
}

[[gnu::always_inline]] inline int TarnikBoard::stepOnce(std::uint16_t before) {
    if (cpu_.cycles >= parts_.nextEvent) {
        runEvents();
    }
    int cycles = cpu_.step();
    parts_.stopwatch.stepped(before, cpu_.pc, cycles);
    return cycles;
}

int TarnikBoard::step() {
    return stepOnce(cpu_.pc);
}

void TarnikBoard::runEvents() {
    while (!parts_.scheduled.empty() && parts_.scheduled.front().at <= cpu_.cycles) {
        Input input = parts_.scheduled.front().input;
        parts_.scheduled.erase(parts_.scheduled.begin());
        apply(input);
    }
    parts_.adc.update(cpu_.cycles);
    followInt1();
    scheduleEvents();
}

void TarnikBoard::followInt1() {
    if (parts_.int1Low != parts_.adc.interruptLine(cpu_.cycles)) {
        parts_.int1Low = !parts_.int1Low;
        driveP3();
    }
}

void TarnikBoard::scheduleEvents() {
    parts_.nextEvent = std::min<std::uint64_t>(
        parts_.scheduled.empty() ? ~0ULL : parts_.scheduled.front().at, parts_.adc.nextChange());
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
        std::uint64_t instructions = cpu_.instructions;
        if (std::uint64_t waited = cpu_.repeatWait(std::min(limit, parts_.nextEvent));
            waited != 0) {
            parts_.stopwatch.stepped(cpu_.pc, cpu_.pc, static_cast<int>(waited),
                                     cpu_.instructions - instructions);
            cycles += static_cast<int>(waited);
        }
    }
    return cycles;
}

void TarnikBoard::tapKey(Key key, std::uint64_t cyclesDown) {
    std::uint64_t start = std::max(cpu_.cycles, parts_.tapsEnd);
    auto index = static_cast<std::uint8_t>(key.index);
    for (const ScheduledInput& change :
         {ScheduledInput{{Input::KeyDown, index}, start, NOT_REPLAYED},
          ScheduledInput{{Input::KeyUp, index}, start + cyclesDown, NOT_REPLAYED}}) {
        schedule(change);
        if (inputGiven) {
            inputGiven(change.input, change.at);
        }
    }
    parts_.tapsEnd = start + 2 * cyclesDown;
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
    case IO_CSKB0: return parts_.keys.row(0);
    case IO_CSKB1: return parts_.keys.row(1);
    case IO_CSMOD: return parts_.mode;
    case IO_LCDRC: return parts_.lcd.readStatus(cpu_.cycles);
    case IO_LCDRD: return parts_.lcd.readData(cpu_.cycles);
    case IO_CS55A:
    case IO_CS55A + 1:
    case IO_CS55A + 2:
    case IO_CS55A + 3: return parts_.ppi.read(address - IO_CS55A);
    case IO_CSAD: {
        std::uint8_t result = parts_.adc.read(cpu_.cycles);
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
    case IO_LCDWC: parts_.lcd.writeInstruction(value, cpu_.cycles); break;
    case IO_LCDWD: parts_.lcd.writeData(value, cpu_.cycles); break;
    case IO_CS55A:
    case IO_CS55A + 1:
    case IO_CS55A + 2:
    case IO_CS55A + 3:
        parts_.ppi.write(address - IO_CS55A, value);
        ppiChanged();
        ++parts_.ioChanges;
        break;
    case IO_CSDS:
        display_.writeDigits(value, cpu_.cycles);
        ++parts_.ioChanges;
        break;
    case IO_CSDB:
        display_.writeSegments(value, cpu_.cycles);
        ++parts_.ioChanges;
        break;
    case IO_CSDA:
        ++parts_.ioChanges;
        parts_.adc.setDac(value, cpu_.cycles);
        dac_.write(value, cpu_.cycles);
        if (dacWritten) {
            dacWritten(value, cpu_.cycles);
        }
        break;
    case IO_CSMX: parts_.adc.selectChannel(value, cpu_.cycles); break;
    case IO_CSAD:
        parts_.adc.start(cpu_.cycles);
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
        parts_.port1 = latch;
    }
}

} // namespace board
