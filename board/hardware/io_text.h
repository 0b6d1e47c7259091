// The board's 8255, display and converters as text: the lines that tarnik-board --io and the
// console's io print, and the settings that adc and pin take from a person.
#pragma once

#include "board/hardware/board_view.h"

#include <array>
#include <cstdint>
#include <string>

namespace board {

// 7SEG "<8 characters>", PPI A=.. B=.. C=.. (the pins' levels) and DAC HH.
struct IoLines {
    std::string display;
    std::string ppi;
    std::string dac;
    bool operator==(const IoLines&) const = default;
};
IoLines ioLines(const std::string& displayText, const std::array<std::uint8_t, 3>& pins,
                std::uint8_t dac);
IoLines ioLines(const BoardView& view);
IoLines ioLines(const TarnikBoard& board);

// A converter's value in volts: "1.28 V".
std::string voltsText(std::uint8_t value);
// The scope's settings by their index: "1 ms/div", "0.5 V/div".
std::string timeBaseText(int timeBase);
std::string voltScaleText(int voltScale);

// "N V": knob N (0-6) to V (0-255). Answers an empty text, or what is wrong.
std::string parseKnobSetting(const std::string& text, int& knob, std::uint8_t& value);
// "PA3 1": the switch on an input pin, 1 high and 0 low. Answers an empty text, or what is
// wrong.
std::string parsePinSetting(const std::string& text, int& port, int& bit, bool& high);

// What --io prints as the board runs, looked at every 20 ms or so: a line when what a person
// sees changes. The display's text counts once it has held for two looks, for while a digit
// changes the old and the new segments are both still in the eye for a moment.
class IoWatch {
public:
    // The lines to print after a look at the board, in the order display, 8255, converter.
    std::vector<std::string> look(const IoLines& now);

private:
    IoLines printed_;
    std::string pendingDisplay_;
};

} // namespace board
