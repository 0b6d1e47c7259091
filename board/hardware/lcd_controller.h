// An HD44780-compatible controller driving a 2 x 16 character display. It carries out every
// instruction of the data sheet with its execution time: while it is busy, an instruction or
// data written to it is lost, as on the real part, so firmware must poll the busy flag. The
// board wires all eight data lines, but a program may still switch the controller to its 4-bit
// interface, and then every byte crosses D7-D4 as two transfers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace board {

// What a program did that works on the controller but is most likely a mistake on this board;
// each is worth a hint to the student once. A bit each in hints().
enum LcdHint : std::uint8_t {
    LCD_HINT_FOUR_BITS = 0x01,     // a function set chose the 4-bit interface on the 8-bit bus
    LCD_HINT_OFF_THE_LINES = 0x02, // data went to 28H-3FH or 68H-7FH in two-line mode
};
// The hint's text: "" for a bit that is none.
std::string lcdHintText(LcdHint hint);

class LcdController {
public:
    static constexpr int COLUMNS = 16;
    static constexpr int LINES = 2;

    // cyclesPerMicrosecond: the machine cycles of the processor's clock in one microsecond,
    // the time base of every access.
    explicit LcdController(double cyclesPerMicrosecond);

    // The state at power-on: the internal reset, busy for its first 10 ms.
    void powerOn(std::uint64_t cycle);

    void writeInstruction(std::uint8_t instruction, std::uint64_t cycle);
    void writeData(std::uint8_t value, std::uint64_t cycle);
    // Busy flag (bit 7) and address counter.
    std::uint8_t readStatus(std::uint64_t cycle);
    std::uint8_t readData(std::uint64_t cycle);
    bool fourBitInterface() const { return !eightBits_; }
    // The LcdHint bits raised since power-on.
    std::uint8_t hints() const { return hints_; }

    // What the display shows.
    bool displayOn() const { return displayOn_; }
    bool cursorOn() const { return cursorOn_; }
    bool blinkOn() const { return blinkOn_; }
    // The character code at a place of the glass, whatever the display switch says.
    std::uint8_t shownCode(int line, int column) const;
    // The cursor's place on the glass, or false when it is outside the 16 visible columns.
    bool cursorPlace(int& line, int& column) const;
    // Eight rows of five dots of CGRAM character n (0-7), bit 4 the leftmost dot.
    std::array<std::uint8_t, 8> cgramCharacter(int n) const;
    // One line as text: what the display shows, blank when it is off. Codes without an ASCII
    // look-alike in ROM code A00 are written in UTF-8 as the nearest Unicode character
    // (characterText in lcd_font.h), the CGRAM's as a box.
    std::string shownText(int line) const;
    // Bumped by every change of what the display shows.
    std::uint64_t changes() const { return changes_; }

private:
    bool busy(std::uint64_t cycle) const { return cycle < busyUntil_; }
    void instruction(std::uint8_t instruction, std::uint64_t cycle);
    void data(std::uint8_t value, std::uint64_t cycle);
    std::uint8_t status(std::uint64_t cycle) const;
    std::uint8_t statusRead(std::uint64_t cycle);
    std::uint8_t dataRead(std::uint64_t cycle);
    // A data write or read: the counter moves now, but the status shows it only t_ADD after
    // the busy flag clears.
    void moveAddressLater(int direction);
    // On the 4-bit interface: takes the transfer's D7-D4 and answers whether a whole byte, in
    // value, is there now.
    bool nibbleWritten(std::uint8_t& value);
    // On the 4-bit interface: the high nibble of a byte read (read() gives it) or its low one.
    std::uint8_t nibbleRead(std::uint8_t (LcdController::*read)(std::uint64_t),
                            std::uint64_t cycle);
    bool offTheLines(std::uint8_t address) const;
    void startWork(std::uint64_t cycle, double microseconds);
    void moveAddress(int direction);
    int ddramIndex(std::uint8_t address) const;
    void shiftDisplay(int direction);
    void shown() { ++changes_; }
    // What the address counter points at in the memory it addresses.
    std::uint8_t atAddress() const;

    double cyclesPerMicrosecond_;
    std::uint64_t busyUntil_ = 0;
    std::array<std::uint8_t, 80> ddram_{};
    std::array<std::uint8_t, 64> cgram_{}; // 8 bits a byte; the low 5 are drawn
    std::uint8_t address_ = 0;             // the address counter
    // After a data write or read, the status shows the counter moved only t_ADD after the busy
    // flag clears; until then it shows the address before.
    std::uint8_t addressBefore_ = 0;
    std::uint64_t addressMovesAt_ = 0;
    // The data register a read gives: an address set fills it, and so does every read (from
    // the next address); a write does not, so the first read after one gives the old value.
    std::uint8_t readLatch_ = 0;
    bool addressingCgram_ = false;
    bool increment_ = true;
    bool shiftWithData_ = false;
    bool displayOn_ = false;
    bool cursorOn_ = false;
    bool blinkOn_ = false;
    bool eightBits_ = true;
    // The 4-bit interface's phase, shared by reads and writes: true when the next transfer is
    // a byte's low nibble, of firstNibble_ written or of byteRead_ read.
    bool lowNibbleNext_ = false;
    std::uint8_t firstNibble_ = 0;
    std::uint8_t byteRead_ = 0;
    std::uint8_t hints_ = 0;
    bool twoLines_ = false;
    bool bigFont_ = false;
    int displayShift_ = 0; // how far the display window has moved along the DDRAM
    std::uint64_t changes_ = 0;
};

} // namespace board
