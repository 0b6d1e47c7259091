/*
 * Builds, once per process, the table of facts the page shows for each instruction of the
 * assembler's mnemonic table: a one-line summary, and for every operand combination its written
 * form, opcode, length, machine cycles and the flags it changes. Summaries and flags come from the
 * two tables here, matched by mnemonic. Cycles are measured by executing the opcode on the
 * simulated core.
 */
#include "instruction_facts.h"

#include "asm/isa51/mnemonic_table.h"
#include "asm/isa51/operands.h"
#include "asm/isa51/processor.h"
#include "board/core51/cpu51.h"
#include "common/texts.h"

#include <array>
#include <cstring>

namespace tarnik {

namespace {

// A mnemonic's one-line description; a mnemonic missing from the table gets an empty summary.
struct Summary {
    const char* mnemonic;
    const char* text;
};

const Summary SUMMARIES[] = {
    {"ACALL", tarnik::keyText("calls a subroutine in the same 2 KB block")},
    {"ADD", tarnik::keyText("adds to A")},
    {"ADDC", tarnik::keyText("adds to A with the carry")},
    {"AJMP", tarnik::keyText("jumps within the same 2 KB block")},
    {"ANL", tarnik::keyText("bitwise and (for C: and of bits)")},
    {"CALL", tarnik::keyText("calls a subroutine: the same as LCALL")},
    {"CJNE",
     tarnik::keyText("compares and jumps when not equal; CY = 1 when the first is smaller")},
    {"CLR", tarnik::keyText("clears A or a bit")},
    {"CPL", tarnik::keyText("complements A or a bit")},
    {"DA", tarnik::keyText("decimal adjust of A after an addition of BCD numbers")},
    {"DEC", tarnik::keyText("decrements by 1")},
    {"DIV", tarnik::keyText("A / B: the quotient to A, the remainder to B")},
    {"DJNZ", tarnik::keyText("decrements and jumps while not zero")},
    {"INC", tarnik::keyText("increments by 1")},
    {"JB", tarnik::keyText("jumps when the bit is 1")},
    {"JBC", tarnik::keyText("jumps when the bit is 1, and clears it")},
    {"JC", tarnik::keyText("jumps when CY = 1")},
    {"JMP", tarnik::keyText("jumps to A + DPTR")},
    {"JNB", tarnik::keyText("jumps when the bit is 0")},
    {"JNC", tarnik::keyText("jumps when CY = 0")},
    {"JNZ", tarnik::keyText("jumps when A is not 0")},
    {"JZ", tarnik::keyText("jumps when A is 0")},
    {"LCALL", tarnik::keyText("calls a subroutine anywhere in the 64 KB")},
    {"LJMP", tarnik::keyText("jumps anywhere in the 64 KB")},
    {"MOV", tarnik::keyText("copies a byte or a bit")},
    {"MOVC", tarnik::keyText("reads a byte of code memory (tables)")},
    {"MOVX", tarnik::keyText("reads or writes external data memory (the board's RAM and chips)")},
    {"MUL", tarnik::keyText("A x B: the low byte to A, the high byte to B")},
    {"NOP", tarnik::keyText("does nothing for a machine cycle")},
    {"ORL", tarnik::keyText("bitwise or (for C: or of bits)")},
    {"POP", tarnik::keyText("takes a byte off the stack")},
    {"PUSH", tarnik::keyText("puts a byte on the stack")},
    {"RET", tarnik::keyText("returns from a subroutine")},
    {"RETI", tarnik::keyText("returns from an interrupt")},
    {"RL", tarnik::keyText("rotates A left")},
    {"RLC", tarnik::keyText("rotates A left through CY")},
    {"RR", tarnik::keyText("rotates A right")},
    {"RRC", tarnik::keyText("rotates A right through CY")},
    {"SETB", tarnik::keyText("sets a bit to 1")},
    {"SJMP", tarnik::keyText("jumps up to 127 bytes forward or 128 back")},
    {"SUBB", tarnik::keyText("subtracts from A with the borrow in CY")},
    {"SWAP", tarnik::keyText("exchanges the two nibbles of A")},
    {"XCH", tarnik::keyText("exchanges A with a byte")},
    {"XCHD", tarnik::keyText("exchanges the low nibbles of A and @Ri")},
    {"XRL", tarnik::keyText("bitwise exclusive or")},
};

// The flags a form changes (Intel's table of instructions that affect flags); P follows A in
// every form that writes A.
struct FlagRule {
    const char* mnemonic;
    const char* firstOperand; // "" for any
    const char* flags;
};

const FlagRule FLAG_RULES[] = {
    {"ADD", "", "CY AC OV P"}, {"ADDC", "", "CY AC OV P"}, {"SUBB", "", "CY AC OV P"},
    {"MUL", "", "CY=0 OV P"},  {"DIV", "", "CY=0 OV P"},   {"DA", "", "CY P"},
    {"RLC", "", "CY P"},       {"RRC", "", "CY P"},        {"CJNE", "", "CY"},
    {"SETB", "C", "CY=1"},     {"CLR", "C", "CY=0"},       {"CPL", "C", "CY"},
    {"ANL", "C", "CY"},        {"ORL", "C", "CY"},         {"MOV", "C", "CY"},
};

// The first rule matching both the mnemonic and the first operand's notation wins. With no match,
// only a write to A changes P. For example, CLR with first operand C gives "CY=0", while CLR A
// matches no rule (it needs "C") and falls back to "P".
std::string flagsOf(const char* mnemonic, const tasm::OperComb& comb) {
    // A combination with no operands compares as "", so it matches only rules that take any first
    // operand.
    const char* first = comb.operands[0] != nullptr ? comb.operands[0]->notation() : "";
    for (const FlagRule& rule : FLAG_RULES) {
        if (std::strcmp(rule.mnemonic, mnemonic) == 0 &&
            (rule.firstOperand[0] == '\0' || std::strcmp(rule.firstOperand, first) == 0)) {
            return rule.flags;
        }
    }
    // CJNE and JMP are excluded from the fallback, which applies only to forms whose first operand
    // is written "A".
    bool writesA = std::strcmp(first, "A") == 0 && std::strcmp(mnemonic, "CJNE") != 0 &&
                   std::strcmp(mnemonic, "JMP") != 0;
    return writesA ? "P" : "";
}

// The machine cycles of the opcode, as the simulated core takes them.
int cyclesOf(std::uint8_t opcode) {
    // Every byte but the first stays zero, so the opcode is stepped with zero operand bytes. The
    // array is static, so the 64 KB buffer is reused rather than rebuilt for each form.
    static std::array<std::uint8_t, 65536> code{};
    // This overwrites the previous call's opcode, so each measurement sees only its own
    // instruction.
    code[0] = opcode;
    core51::Board51 board;
    core51::Cpu51 cpu(code.data(), board);
    cpu.reset();
    // The cycles counted after reset are subtracted, so only the single step at code[0] is
    // counted.
    std::uint64_t before = cpu.cycles;
    cpu.step();
    return static_cast<int>(cpu.cycles - before);
}

std::string summaryOf(const char* mnemonic) {
    for (const Summary& s : SUMMARIES) {
        if (std::strcmp(s.mnemonic, mnemonic) == 0) {
            return s.text;
        }
    }
    return "";
}

} // namespace

const std::vector<InstructionFacts>& instructionFacts() {
    // The lambda runs on the first call only; later calls return the same vector, built in the
    // order of the assembler's mnemonic table.
    static const std::vector<InstructionFacts> facts = [] {
        std::vector<InstructionFacts> all;
        for (const tasm::Mnemonik* m : tasm::mnemonicTable()) {
            InstructionFacts f{m->name(), summaryOf(m->name()), {}};
            for (const tasm::OperComb& comb : m->combinations()) {
                std::string text = m->name();
                // Stops at the first null operand, up to three. The first operand follows a space
                // and the rest follow commas: notations A and @R0 give "MOV A,@R0".
                for (int i = 0; i < 3 && comb.operands[i] != nullptr; ++i) {
                    text += (i == 0 ? " " : ",") + std::string(comb.operands[i]->notation());
                }
                // Each form gets its own cycle measurement, so forms of one mnemonic can differ in
                // cycles.
                f.forms.push_back({text, comb.opcode, comb.length, cyclesOf(comb.opcode),
                                   flagsOf(m->name(), comb)});
            }
            all.push_back(std::move(f));
        }
        return all;
    }();
    return facts;
}

} // namespace tarnik
