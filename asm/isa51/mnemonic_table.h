// The MCS-51 mnemonics, in the order they enter the mnemonic table.
#pragma once

#include <span>

namespace tasm {

class Mnemonik;

std::span<Mnemonik* const> mnemonicTable();
// The words that name registers in operands: A, AB, C, DPTR, PC, R0-R7.
std::span<const char* const> registerWords();

} // namespace tasm
