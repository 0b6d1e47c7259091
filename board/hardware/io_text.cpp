#include "io_text.h"

#include "common/texts.h"

#include <cstdio>
#include <sstream>

namespace board {

namespace {

std::string hex2(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// A whole decimal number in the range, and nothing after it.
bool wholeNumber(const std::string& text, long min, long max, long& value) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stol(text);
    return value >= min && value <= max;
}

} // namespace

IoLines ioLines(const std::string& displayText, const std::array<std::uint8_t, 3>& pins,
                std::uint8_t dac) {
    return {"7SEG \"" + displayText + "\"",
            "PPI A=" + hex2(pins[0]) + " B=" + hex2(pins[1]) + " C=" + hex2(pins[2]),
            "DAC " + hex2(dac)};
}

IoLines ioLines(const BoardView& view) {
    return ioLines(view.displayText, view.pins, view.dac);
}

IoLines ioLines(const TarnikBoard& board) {
    const Ppi8255& ppi = board.ppi();
    return ioLines(board.display().text(board.cycles()),
                   {ppi.pins(Ppi8255::A), ppi.pins(Ppi8255::B), ppi.pins(Ppi8255::C)},
                   board.dac().value());
}

std::string voltsText(std::uint8_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d V", value / 100, value % 100);
    return text;
}

std::string timeBaseText(int timeBase) {
    int us = DacConverter::TIME_BASES_US.at(static_cast<std::size_t>(timeBase));
    return us >= 1000000 ? std::to_string(us / 1000000) + " s/div"
                         : std::to_string(us / 1000) + " ms/div";
}

std::string voltScaleText(int voltScale) {
    int mv = DacConverter::VOLT_SCALES_MV.at(static_cast<std::size_t>(voltScale));
    char text[32];
    std::snprintf(text, sizeof text, "%g V/div", mv / 1000.0);
    return text;
}

std::string parseKnobSetting(const std::string& text, int& knob, std::uint8_t& value) {
    std::istringstream in(text);
    std::string n;
    std::string v;
    std::string more;
    in >> n >> v >> more;
    long number = 0;
    if (!wholeNumber(n, 0, AdcConverter::KNOBS - 1, number)) {
        return tarnik::say("adc wants a knob 0-6 and a value 0-255, as in adc 2 128");
    }
    knob = static_cast<int>(number);
    if (!wholeNumber(v, 0, 255, number) || !more.empty()) {
        return tarnik::say("adc wants a knob 0-6 and a value 0-255, as in adc 2 128");
    }
    value = static_cast<std::uint8_t>(number);
    return "";
}

std::string parsePinSetting(const std::string& text, int& port, int& bit, bool& high) {
    std::istringstream in(text);
    std::string name;
    std::string level;
    std::string more;
    in >> name >> level >> more;
    if (!parsePinName(name.c_str(), port, bit) || (level != "0" && level != "1") || !more.empty()) {
        return tarnik::say("pin wants a pin PA0-PC7 and 0 or 1, as in pin PA3 1");
    }
    high = level == "1";
    return "";
}

std::vector<std::string> IoWatch::look(const IoLines& now) {
    std::vector<std::string> lines;
    bool first = printed_.display.empty();
    if (now.display != printed_.display && (now.display == pendingDisplay_ || first)) {
        printed_.display = now.display;
        lines.push_back(now.display);
    }
    pendingDisplay_ = now.display;
    if (now.ppi != printed_.ppi) {
        printed_.ppi = now.ppi;
        lines.push_back(now.ppi);
    }
    if (now.dac != printed_.dac) {
        printed_.dac = now.dac;
        lines.push_back(now.dac);
    }
    return lines;
}

} // namespace board
