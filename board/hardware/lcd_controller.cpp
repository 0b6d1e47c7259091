#include "lcd_controller.h"

namespace board {

namespace {
constexpr double INSTRUCTION_US = 37;
constexpr double CLEAR_OR_HOME_US = 1520;
constexpr double POWER_ON_US = 10000;
constexpr int LINE_LENGTH = 40; // DDRAM characters of a line in two-line mode
} // namespace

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

// The address counter steps through the DDRAM as the display lays it out: in two-line mode
// from 27H on to 40H and from 67H round to 00H.
void LcdController::moveAddress(int direction) {
    if (addressingCgram_) {
        address_ = static_cast<std::uint8_t>((address_ + direction) & 0x3F);
        return;
    }
    if (!twoLines_) {
        address_ = static_cast<std::uint8_t>((address_ + 80 + direction) % 80);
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

void LcdController::writeInstruction(std::uint8_t instruction, std::uint64_t cycle) {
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
        eightBits_ = (instruction & 0x10) != 0;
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

void LcdController::writeData(std::uint8_t value, std::uint64_t cycle) {
    if (busy(cycle)) {
        return;
    }
    int direction = increment_ ? 1 : -1;
    if (addressingCgram_) {
        cgram_[address_ & 0x3F] = value;
    } else {
        ddram_[static_cast<std::size_t>(ddramIndex(address_))] = value;
        if (shiftWithData_) {
            shiftDisplay(direction);
        }
    }
    moveAddress(direction);
    shown();
    startWork(cycle, INSTRUCTION_US);
}

std::uint8_t LcdController::readStatus(std::uint64_t cycle) const {
    return static_cast<std::uint8_t>((busy(cycle) ? 0x80 : 0x00) | (address_ & 0x7F));
}

std::uint8_t LcdController::readData(std::uint64_t cycle) {
    if (busy(cycle)) {
        return 0xFF; // the data bus is not driven with valid data while busy
    }
    std::uint8_t value = readLatch_;
    moveAddress(increment_ ? 1 : -1);
    readLatch_ = atAddress();
    startWork(cycle, INSTRUCTION_US);
    return value;
}

std::uint8_t LcdController::atAddress() const {
    return addressingCgram_ ? cgram_[address_ & 0x3F]
                            : ddram_[static_cast<std::size_t>(ddramIndex(address_))];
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
        std::uint8_t code = displayOn_ ? shownCode(line, column) : 0x20;
        if (code < 0x10) {
            text += "\u25A1"; // a character of the CGRAM: drawn by the panel, a box here
        } else if (code == 0x5C) {
            text += "\u00A5"; // ROM code A00 has the yen sign here
        } else if (code == 0x7E) {
            text += "\u2192";
        } else if (code == 0x7F) {
            text += "\u2190";
        } else if (code >= 0x20 && code < 0x7E) {
            text += static_cast<char>(code);
        } else {
            text += "\u2592"; // katakana and symbols of the upper half
        }
    }
    return text;
}

} // namespace board
