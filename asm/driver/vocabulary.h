// The words the language builds in, all upper case: mnemonics, directives, register words,
// SFRs, bits, the board's symbols and the monitor's routines. Editors colour them; notes on
// diagnostics name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tasm {

enum class WordKind : std::uint8_t { Mnemonic, Directive, Register, Sfr, Bit, Board, Routine };

struct BuiltInWord {
    std::string name;
    WordKind kind;
    std::uint16_t value = 0; // of an SFR, a bit, a board symbol or a routine
};

// Every built-in word, mnemonics first.
const std::vector<BuiltInWord>& builtInWords();
// The built-in word spelled exactly so; none for another word.
std::optional<BuiltInWord> builtInWord(std::string_view name);
// What a predefined name stands for: "the bit P3.5", "the SFR at 81H", "the monitor's routine
// at 811CH", "a board symbol (the I/O page's FF21H)".
std::string describe(const BuiltInWord& word);

} // namespace tasm
