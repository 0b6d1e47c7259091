#include "lcd_controller.h"

#include "board/hardware/lcd_font.h"
#include "common/texts.h"

namespace board {

namespace {
constexpr double INSTRUCTION_US = 37;
constexpr double CLEAR_OR_HOME_US = 1520;
constexpr double POWER_ON_US = 10000;
constexpr double ADDRESS_MOVES_US = 5.6; // t_ADD: 1.5 periods of the 270 kHz oscillator
constexpr int LINE_LENGTH = 40;          // DDRAM characters of a line in two-line mode

struct HintText {
    LcdHint hint;
    const char* text;
};
constexpr HintText HINTS[] = {
    {LCD_HINT_FOUR_BITS,
     tarnik::keyText("LCD hint: the program chose the LCD's 4-bit interface (a function set with "
                     "bit 4 clear, such as 28H). This board wires all 8 data lines, so from now "
                     "on the LCD takes every byte as two writes on D7-D4, high nibble first. For "
                     "two lines on the 8-bit bus, use 38H.")},
    {LCD_HINT_OFF_THE_LINES,
     tarnik::keyText("LCD hint: line 2 starts at 40H. In two-line mode the addresses 28H-3FH "
                     "(decimal 40 is 28H) and 68H-7FH are on neither line, and what is written "
                     "there shows nowhere.")},
};
} // namespace

std::string lcdHintText(LcdHint hint) {
    for (const HintText& h : HINTS) {
        if (h.hint == hint) {
            return tarnik::say(h.text);
        }
    }
    return "";
}

LcdController::LcdController(double cyclesPerMicrosecond)
    : cyclesPerMicrosecond_(cyclesPerMicrosecond) {
    powerOn(0);
}

void LcdController::powerOn(std::uint64_t cycle) {
    // The internal reset circuit: display cleared, 8-bit interface, one line, 5 x 8 dots,
    // display off, address counter incrementing.
    ddram_.fill(0x20);
    cgram_.fill(0);
    address_ = 0;
    readLatch_ = 0;
    addressingCgram_ = false;
    increment_ = true;
    shiftWithData_ = false;
    displayOn_ = cursorOn_ = blinkOn_ = false;
    eightBits_ = true;
    lowNibbleNext_ = false;
    hints_ = 0;
    addressMovesAt_ = 0;
    twoLines_ = false;
    bigFont_ = false;
    displayShift_ = 0;
    busyUntil_ = 0;
    startWork(cycle, POWER_ON_US);
    shown();
}

void LcdController::startWork(std::uint64_t cycle, double microseconds) {
    busyUntil_ = cycle + static_cast<std::uint64_t>(microseconds * cyclesPerMicrosecond_ + 0.5);
}

int LcdController::ddramIndex(std::uint8_t address) const {
    if (!twoLines_) {
        return address % 80;
    }
    return (address >= 0x40 ? LINE_LENGTH : 0) + (address & 0x3F) % LINE_LENGTH;
}

// In two-line mode each line has 40 characters, at 00H-27H and 40H-67H; the rest is no RAM.
bool LcdController::offTheLines(std::uint8_t address) const {
    return twoLines_ && (address & 0x3F) >= LINE_LENGTH;
}

// The address counter steps through the DDRAM as the display lays it out: in two-line mode
// from 27H on to 40H and from 67H round to 00H. Set between the lines, it counts on plainly.
void LcdController::moveAddress(int direction) {
    if (addressingCgram_) {
        address_ = static_cast<std::uint8_t>((address_ + direction) & 0x3F);
        return;
    }
    if (!twoLines_) {
        address_ = static_cast<std::uint8_t>((address_ + 80 + direction) % 80);
        return;
    }
    if (offTheLines(address_)) {
        address_ = static_cast<std::uint8_t>((address_ + direction) & 0x7F);
        return;
    }
    int line = address_ >= 0x40 ? 1 : 0;
    int column = address_ & 0x3F;
    column += direction;
    if (column >= LINE_LENGTH) {
        column = 0;
        line ^= 1;
    } else if (column < 0) {
        column = LINE_LENGTH - 1;
        line ^= 1;
    }
    address_ = static_cast<std::uint8_t>(line * 0x40 + column);
}

void LcdController::shiftDisplay(int direction) {
    int length = twoLines_ ? LINE_LENGTH : 80;
    displayShift_ = (displayShift_ + length + direction) % length;
    shown();
}

bool LcdController::nibbleWritten(std::uint8_t& value) {
    if (!lowNibbleNext_) {
        firstNibble_ = value & 0xF0;
        lowNibbleNext_ = true;
        return false;
    }
    lowNibbleNext_ = false;
    value = static_cast<std::uint8_t>(firstNibble_ | value >> 4);
    return true;
}

// D3-D0 are not driven on the 4-bit interface; the board reads them as 0.
std::uint8_t LcdController::nibbleRead(std::uint8_t (LcdController::*read)(std::uint64_t),
                                       std::uint64_t cycle) {
    if (!lowNibbleNext_) {
        byteRead_ = (this->*read)(cycle);
        lowNibbleNext_ = true;
        return byteRead_ & 0xF0;
    }
    lowNibbleNext_ = false;
    return static_cast<std::uint8_t>(byteRead_ << 4);
}

void LcdController::writeInstruction(std::uint8_t value, std::uint64_t cycle) {
    if (eightBits_ || nibbleWritten(value)) {
        instruction(value, cycle);
    }
}

void LcdController::writeData(std::uint8_t value, std::uint64_t cycle) {
    if (eightBits_ || nibbleWritten(value)) {
        data(value, cycle);
    }
}

std::uint8_t LcdController::readStatus(std::uint64_t cycle) {
    return eightBits_ ? status(cycle) : nibbleRead(&LcdController::statusRead, cycle);
}

std::uint8_t LcdController::readData(std::uint64_t cycle) {
    return eightBits_ ? dataRead(cycle) : nibbleRead(&LcdController::dataRead, cycle);
}

void LcdController::instruction(std::uint8_t instruction, std::uint64_t cycle) {
    if (busy(cycle)) {
        return; // lost, as on the real part
    }
    double time = INSTRUCTION_US;
    if (instruction & 0x80) { // set DDRAM address
        address_ = static_cast<std::uint8_t>(instruction & 0x7F);
        addressingCgram_ = false;
        readLatch_ = atAddress();
    } else if (instruction & 0x40) { // set CGRAM address
        address_ = static_cast<std::uint8_t>(instruction & 0x3F);
        addressingCgram_ = true;
        readLatch_ = atAddress();
    } else if (instruction & 0x20) { // function set
        bool eightBits = (instruction & 0x10) != 0;
        if (eightBits_ && !eightBits) {
            hints_ |= LCD_HINT_FOUR_BITS;
        }
        eightBits_ = eightBits;
        lowNibbleNext_ = false;
        twoLines_ = (instruction & 0x08) != 0;
        bigFont_ = (instruction & 0x04) != 0;
        displayShift_ = 0;
        shown();
    } else if (instruction & 0x10) { // cursor or display shift
        int direction = (instruction & 0x04) != 0 ? 1 : -1;
        if (instruction & 0x08) {
            shiftDisplay(-direction); // the text moves right when the window moves left
        } else {
            moveAddress(direction);
            shown();
        }
    } else if (instruction & 0x08) { // display on/off control
        displayOn_ = (instruction & 0x04) != 0;
        cursorOn_ = (instruction & 0x02) != 0;
        blinkOn_ = (instruction & 0x01) != 0;
        shown();
    } else if (instruction & 0x04) { // entry mode set
        increment_ = (instruction & 0x02) != 0;
        shiftWithData_ = (instruction & 0x01) != 0;
    } else if (instruction & 0x02) { // return home
        address_ = 0;
        addressingCgram_ = false;
        displayShift_ = 0;
        time = CLEAR_OR_HOME_US;
        shown();
    } else if (instruction & 0x01) { // clear display
        ddram_.fill(0x20);
        address_ = 0;
        addressingCgram_ = false;
        increment_ = true;
        displayShift_ = 0;
        time = CLEAR_OR_HOME_US;
        shown();
    }
    startWork(cycle, time);
}

void LcdController::data(std::uint8_t value, std::uint64_t cycle) {
    if (busy(cycle)) {
        return;
    }
    int direction = increment_ ? 1 : -1;
    if (addressingCgram_) {
        cgram_[address_ & 0x3F] = value;
    } else if (offTheLines(address_)) {
        hints_ |= LCD_HINT_OFF_THE_LINES;
    } else {
        ddram_[static_cast<std::size_t>(ddramIndex(address_))] = value;
        if (shiftWithData_) {
            shiftDisplay(direction);
        }
    }
    startWork(cycle, INSTRUCTION_US);
    moveAddressLater(direction);
    shown();
}

void LcdController::moveAddressLater(int direction) {
    addressBefore_ = address_;
    addressMovesAt_ =
        busyUntil_ + static_cast<std::uint64_t>(ADDRESS_MOVES_US * cyclesPerMicrosecond_ + 0.5);
    moveAddress(direction);
}

std::uint8_t LcdController::status(std::uint64_t cycle) const {
    std::uint8_t address = cycle < addressMovesAt_ ? addressBefore_ : address_;
    return static_cast<std::uint8_t>((busy(cycle) ? 0x80 : 0x00) | (address & 0x7F));
}

std::uint8_t LcdController::statusRead(std::uint64_t cycle) {
    return status(cycle);
}

std::uint8_t LcdController::dataRead(std::uint64_t cycle) {
    if (busy(cycle)) {
        return 0xFF; // the data bus is not driven with valid data while busy
    }
    std::uint8_t value = readLatch_;
    startWork(cycle, INSTRUCTION_US);
    moveAddressLater(increment_ ? 1 : -1);
    readLatch_ = atAddress();
    return value;
}

// Between the lines there is no RAM to read: the bus reads as blanks.
std::uint8_t LcdController::atAddress() const {
    if (addressingCgram_) {
        return cgram_[address_ & 0x3F];
    }
    return offTheLines(address_) ? 0x20 : ddram_[static_cast<std::size_t>(ddramIndex(address_))];
}

std::uint8_t LcdController::shownCode(int line, int column) const {
    if (!twoLines_) {
        return line == 0 ? ddram_[static_cast<std::size_t>((column + displayShift_) % 80)] : 0x20;
    }
    return ddram_[static_cast<std::size_t>(line * LINE_LENGTH +
                                           (column + displayShift_) % LINE_LENGTH)];
}

bool LcdController::cursorPlace(int& line, int& column) const {
    if (addressingCgram_) {
        return false;
    }
    if (offTheLines(address_)) {
        return false;
    }
    int length = twoLines_ ? LINE_LENGTH : 80;
    line = twoLines_ && address_ >= 0x40 ? 1 : 0;
    int position = twoLines_ ? (address_ & 0x3F) : address_;
    column = (position - displayShift_ + length) % length;
    return column < COLUMNS;
}

std::array<std::uint8_t, 8> LcdController::cgramCharacter(int n) const {
    std::array<std::uint8_t, 8> rows{};
    for (int r = 0; r < 8; ++r) {
        rows[static_cast<std::size_t>(r)] =
            static_cast<std::uint8_t>(cgram_[static_cast<std::size_t>((n & 7) * 8 + r)] & 0x1F);
    }
    return rows;
}

std::string LcdController::shownText(int line) const {
    std::string text;
    for (int column = 0; column < COLUMNS; ++column) {
        text += characterText(displayOn_ ? shownCode(line, column) : 0x20);
    }
    return text;
}

} // namespace board
