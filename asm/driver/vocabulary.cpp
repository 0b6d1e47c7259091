#include "vocabulary.h"

#include "asm/isa51/mnemonic_table.h"
#include "asm/isa51/predefined.h"
#include "asm/isa51/processor.h"
#include "asm/source/assembler.h"

#include <cstdio>
#include <unordered_map>

namespace tasm {

namespace {

constexpr std::uint16_t MONITOR_START = 0x8000;
constexpr std::uint16_t IO_PAGE = 0xFF00;

std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*XH", digits, value);
    // A hexadecimal number begins with a digit.
    return text[0] >= 'A' ? "0" + std::string(text) : text;
}

const std::unordered_map<std::string_view, std::size_t>& index() {
    static const std::unordered_map<std::string_view, std::size_t> byName = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        const std::vector<BuiltInWord>& words = builtInWords();
        for (std::size_t i = 0; i < words.size(); ++i) {
            map.emplace(words[i].name, i);
        }
        return map;
    }();
    return byName;
}

} // namespace

const std::vector<BuiltInWord>& builtInWords() {
    static const std::vector<BuiltInWord> words = [] {
        std::vector<BuiltInWord> all;
        for (const Mnemonik* m : mnemonicTable()) {
            all.push_back({m->name(), WordKind::Mnemonic});
        }
        for (const char* d : Assembler::directiveWords()) {
            all.push_back({d, WordKind::Directive});
        }
        for (const char* r : registerWords()) {
            all.push_back({r, WordKind::Register});
        }
        for (const PredefinedSymbol& s : sfrSymbols()) {
            all.push_back({s.name, WordKind::Sfr, s.value});
        }
        for (const PredefinedSymbol& s : bitSymbols()) {
            all.push_back({s.name, WordKind::Bit, s.value});
        }
        for (const PredefinedSymbol& s : boardSymbols()) {
            all.push_back(
                {s.name, s.value >= MONITOR_START ? WordKind::Routine : WordKind::Board, s.value});
        }
        return all;
    }();
    return words;
}

std::optional<BuiltInWord> builtInWord(std::string_view name) {
    auto found = index().find(name);
    if (found == index().end()) {
        return std::nullopt;
    }
    return builtInWords()[found->second];
}

std::string describe(const BuiltInWord& word) {
    switch (word.kind) {
    case WordKind::Mnemonic: return "an instruction";
    case WordKind::Directive: return "a directive";
    case WordKind::Register: return "a register";
    case WordKind::Sfr: return "the SFR at " + hex(word.value, 2);
    case WordKind::Bit: {
        // A bit of a bit-addressable SFR, by the SFR's name: P3.5.
        auto byte = static_cast<std::uint16_t>(word.value & 0xF8);
        for (const PredefinedSymbol& s : sfrSymbols()) {
            if (s.value == byte) {
                return "the bit " + std::string(s.name) + "." + std::to_string(word.value & 7);
            }
        }
        return "the bit at " + hex(word.value, 2);
    }
    case WordKind::Board:
        return "a board symbol (the I/O page's " + hex(IO_PAGE + word.value, 4) + ")";
    case WordKind::Routine: return "the monitor's routine at " + hex(word.value, 4);
    }
    return "";
}

} // namespace tasm
