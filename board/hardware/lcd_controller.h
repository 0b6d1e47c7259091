// An HD44780-compatible controller driving a 2 x 16 character display. It carries out every
// instruction of the data sheet with its execution time: while it is busy, an instruction or
// data written to it is lost, as on the real part, so firmware must poll the busy flag.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace board {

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
    std::uint8_t readStatus(std::uint64_t cycle) const;
    std::uint8_t readData(std::uint64_t cycle);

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
    // One line as text: what the display shows, blank when it is off (CGRAM characters and
    // codes without an ASCII look-alike in ROM code A00 are written in UTF-8).
    std::string shownText(int line) const;
    // Bumped by every change of what the display shows.
    std::uint64_t changes() const { return changes_; }

private:
    bool busy(std::uint64_t cycle) const { return cycle < busyUntil_; }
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
    bool twoLines_ = false;
    bool bigFont_ = false;
    int displayShift_ = 0; // how far the display window has moved along the DDRAM
    std::uint64_t changes_ = 0;
};

} // namespace board
