// The Tarnik board around its 8051: 32 KB of RAM at 0000H-7FFFH that is code and external data
// at once, the monitor's EPROM at 8000H-FFFFH, the mode latch, the I/O page with the LCD, the
// keys, the 8255 with a stepper motor on PC0-PC3, the 7-segment display and the converters,
// and the serial line to the PC.
#pragma once

#include "board/core51/cpu51.h"
#include "board/hardware/board_clock.h"
#include "board/hardware/converters.h"
#include "board/hardware/keypad.h"
#include "board/hardware/lcd_controller.h"
#include "board/hardware/ppi8255.h"
#include "board/hardware/seven_segment.h"
#include "board/hardware/stepper_motor.h"
#include "board/hardware/stopwatch.h"
#include "board/monitor/monitor_images.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace board {

// External data addresses of the I/O page (FF00H + the board symbol).
constexpr std::uint16_t IO_PAGE = 0xFF00;
constexpr std::uint16_t IO_CSDA = 0xFF08;
constexpr std::uint16_t IO_CSAD = 0xFF10;
constexpr std::uint16_t IO_CSMX = 0xFF18;
constexpr std::uint16_t IO_CS55A = 0xFF28; // to CS55D at FF2BH
constexpr std::uint16_t IO_CSDS = 0xFF30;
constexpr std::uint16_t IO_CSDB = 0xFF38;
constexpr std::uint16_t IO_CSKB0 = 0xFF21;
constexpr std::uint16_t IO_CSKB1 = 0xFF22;
constexpr std::uint16_t IO_CSMOD = 0xFF40;
constexpr std::uint16_t IO_LCDWC = 0xFF80;
constexpr std::uint16_t IO_LCDWD = 0xFF81;
constexpr std::uint16_t IO_LCDRC = 0xFF82;
constexpr std::uint16_t IO_LCDRD = 0xFF83;

// Bits of the mode latch CSMOD. Both are clear after reset.
constexpr std::uint8_t MODE_RAM_CODE = 0x01; // code fetches below 8000H read the RAM
constexpr std::uint8_t MODE_STEP = 0x02;     // the INT0 line is held low (step mode)

// While code runs from 8000H up, MOVX @R0/@R1 reach the monitor's page whatever P2 holds.
constexpr std::uint16_t MONITOR_PAGE = 0x7F00;

// A person's input to the board.
struct Input {
    enum Kind : std::uint8_t { KeyDown, KeyUp, Knob, Switch, ResetKey };
    Kind kind;
    std::uint8_t which = 0; // the key's index, the knob, the pin (port * 8 + bit)
    std::uint8_t value = 0; // the knob's value; 1 for a switch high
    bool operator==(const Input&) const = default;
};

class TarnikBoard : public core51::Board51 {
public:
    explicit TarnikBoard(const Eprom& eprom);
    TarnikBoard(const TarnikBoard&) = delete;
    TarnikBoard& operator=(const TarnikBoard&) = delete;

    // Power comes on: the RAM holds FFh, the LCD resets itself, the processor starts.
    void powerOn();
    // The reset key: the processor and the mode latch reset; RAM and LCD keep what they hold.
    void pressResetKey() { give({Input::ResetKey}); }

    // One instruction of the processor; answers its machine cycles.
    int step();
    // The same, but an instruction that only waits in a loop on itself (SJMP $, JB bit,$, a
    // DJNZ delay) goes on waiting at once up to the limit or the board's next event, as its
    // loops would, exactly; answers the machine cycles passed.
    int stepWithin(std::uint64_t limit);
    // Steps until the machine cycle count reaches the given one.
    void runUntil(std::uint64_t cycle);
    std::uint64_t cycles() const { return cpu_.cycles; }

    // A byte from the PC starts arriving on RXD now.
    void receiveByte(std::uint8_t byte) {
        parts_.stopwatch.heard();
        cpu_.receiveSerial(byte);
    }
    // Called for every byte the board sends, with the machine cycle when its stop bit ends.
    std::function<void(std::uint8_t byte, std::uint64_t cycle)> byteSent;

    // What a person does to the board. Every input goes through give() (or a tap), so that
    // whoever records the board's history hears of it, with the cycle it takes effect at.
    void give(const Input& input);
    std::function<void(const Input& input, std::uint64_t at)> inputGiven;
    void pressKey(Key key) { give({Input::KeyDown, static_cast<std::uint8_t>(key.index)}); }
    void releaseKey(Key key) { give({Input::KeyUp, static_cast<std::uint8_t>(key.index)}); }
    // Holds the key down for the given machine cycles, then up for as long before a further
    // tap: taps given one after the other are typed one after the other.
    void tapKey(Key key, std::uint64_t cyclesDown);
    // An input recorded before, given again at its cycle (at once when that has passed);
    // replay is the record's number, handed back by dropReplays when it is dropped unused.
    void replay(const Input& input, std::uint64_t at, std::uint64_t replay);
    // Forgets the replayed inputs still to come and answers their numbers.
    std::vector<std::uint64_t> dropReplays();
    bool replaying() const;

    // Puts bytes into the RAM below the monitor's page, as a download does.
    void loadRam(std::uint16_t address, const std::uint8_t* bytes, std::size_t count);
    std::uint8_t ram(std::uint16_t address) const { return ramView_[address & 0x7FFF]; }

    core51::Cpu51& cpu() { return cpu_; }
    const core51::Cpu51& cpu() const { return cpu_; }
    LcdController& lcd() { return parts_.lcd; }
    const LcdController& lcd() const { return parts_.lcd; }
    const Keypad& keys() const { return parts_.keys; }
    const Ppi8255& ppi() const { return parts_.ppi; }
    const StepperMotor& motor() const { return parts_.motor; }
    const SevenSegmentDisplay& display() const { return display_; }
    const DacConverter& dac() const { return dac_; }
    DacConverter& dac() { return dac_; }
    const AdcConverter& adc() const { return parts_.adc; }
    // A knob of the A/D converter (channels 0-6) turned to a value.
    void setKnob(int knob, std::uint8_t value) {
        give({Input::Knob, static_cast<std::uint8_t>(knob), value});
    }
    // The switch on a pin of the 8255.
    void setPinSwitch(int port, int bit, bool high) {
        give({Input::Switch, static_cast<std::uint8_t>(port * 8 + bit),
              high ? std::uint8_t{1} : std::uint8_t{0}});
    }
    // Counts the writes to the 8255, the display and the converters and the moves of their
    // switches and knobs: while it is 0, none of them has anything to show.
    std::uint64_t ioChanges() const { return parts_.ioChanges; }
    // Called for every value written to the D/A converter, with its machine cycle.
    std::function<void(std::uint8_t value, std::uint64_t cycle)> dacWritten;
    // The program's own cycles, for the debugger's stopwatch.
    const Stopwatch& stopwatch() const { return parts_.stopwatch; }
    void resetStopwatch() { parts_.stopwatch.reset(); }
    std::uint8_t modeLatch() const { return parts_.mode; }
    // Port 1 as its pins stand (the LEDs light where a pin is low).
    std::uint8_t port1() const { return parts_.port1; }

    // The processor's view of the board.
    std::uint8_t readExternal(std::uint16_t address) override;
    void writeExternal(std::uint16_t address, std::uint8_t value) override;
    std::uint8_t readExternalPaged(std::uint8_t p2, std::uint8_t low) override;
    void writeExternalPaged(std::uint8_t p2, std::uint8_t low, std::uint8_t value) override;
    void serialSent(std::uint8_t byte, bool ninthBit, std::uint64_t cycle) override;
    void portLatchWritten(int port, std::uint8_t latch) override;

private:
    struct ScheduledInput {
        Input input;
        std::uint64_t at;
        std::uint64_t replay; // the record's number, NOT_REPLAYED for a tap's own
    };
    static constexpr std::uint64_t NOT_REPLAYED = ~0ULL;
    void reset();
    bool changes(const Input& input) const;
    void apply(const Input& input);
    void schedule(const ScheduledInput& input);
    void setMode(std::uint8_t mode);
    // P3's pins as the board drives them: INT0 held low in step mode, INT1 by the A/D converter.
    void driveP3();
    void ppiChanged();
    // What happens by itself at its time: a tapped key goes down or up, a replayed input is
    // given, a conversion ends.
    void runEvents();
    void scheduleEvents();
    // One instruction from before (the PC), the events due first.
    int stepOnce(std::uint16_t before);
    // INT1 as the A/D converter's glue logic drives it now.
    void followInt1();
    std::uint16_t pagedAddress(std::uint8_t p2, std::uint8_t low) const;

    // Code space with the RAM mapped below 8000H, and with the EPROM there (after reset).
    std::array<std::uint8_t, 65536> ramView_{};
    std::array<std::uint8_t, 65536> romView_{};
    core51::Cpu51 cpu_;
    // The display and the D/A converter keep long histories (what the eye and the scope see):
    // apart from the rest, so that the board's history shares them while they stand still.
    SevenSegmentDisplay display_;
    DacConverter dac_;
    // Everything else the board holds but its RAM, all of it copied as one.
    struct Parts {
        explicit Parts(std::uint16_t monitorStart);
        LcdController lcd;
        Keypad keys;
        Ppi8255 ppi;
        StepperMotor motor;
        AdcConverter adc;
        Stopwatch stopwatch;
        bool int1Low = false;
        std::uint64_t ioChanges = 0;
        std::uint8_t mode = 0;
        std::uint8_t port1 = 0xFF;
        std::vector<ScheduledInput> scheduled; // in time order
        std::uint64_t tapsEnd = 0;             // when the last tap given is over
        std::uint64_t nextEvent = ~0ULL; // the earliest of a scheduled input and a change of INT1
    };
    Parts parts_;
    friend class BoardHistory;
};

} // namespace board
