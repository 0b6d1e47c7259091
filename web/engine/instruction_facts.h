// What the page's hovers say of an instruction: each of its forms with its opcode, bytes,
// machine cycles and the flags it changes. The forms come from the assembler's mnemonic table,
// the cycles from the simulated core running the opcode, the flags from Intel's manual.
#pragma once

#include <string>
#include <vector>

namespace tarnik {

struct InstructionForm {
    std::string text; // "MOV A,Rn"
    int opcode = 0;   // the first opcode of the form (Rn adds n, @Ri i, addr11 its page)
    int bytes = 0;
    int cycles = 0;    // machine cycles, 12 oscillator periods each
    std::string flags; // "CY AC OV P"; "" for none
};

struct InstructionFacts {
    std::string mnemonic;
    std::string summary; // what it does, in a line
    std::vector<InstructionForm> forms;
};

// Every mnemonic of the assembler, in its table's order.
const std::vector<InstructionFacts>& instructionFacts();

} // namespace tarnik
