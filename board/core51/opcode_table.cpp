// The one dispatch table: every opcode to the handler of its instruction form.
#include "board/core51/opcodes.h"
#include "board/core51/ops_arithmetic.h"
#include "board/core51/ops_bits.h"
#include "board/core51/ops_branch.h"
#include "board/core51/ops_logic.h"
#include "board/core51/ops_transfer.h"

#include <utility>

namespace core51 {

namespace {

using O = Opcodes;

// One row of FORMS sends the opcodes first, first + step, and so on through last to one handler. A
// step of 20H walks the eight opcodes of one column, for example 01H, 21H, ... E1H for the
// absolute jumps.
struct Range {
    int first;
    int last;
    int step;
    OpcodeHandler handler;
};

// By opcode; a range covers first, first + step, ... up to last.
constexpr Range FORMS[] = {
    {0x00, 0x00, 1, O::noOperation},
    {0x01, 0xE1, 0x20, O::absoluteJump},
    {0x11, 0xF1, 0x20, O::absoluteCall},
    {0x02, 0x02, 1, O::longJump},
    {0x12, 0x12, 1, O::longCall},
    {0x22, 0x32, 0x10, O::returnFrom},
    {0x03, 0x33, 0x10, O::rotate},
    {0x04, 0x0F, 1, O::increment},
    {0x14, 0x1F, 1, O::decrement},
    {0x10, 0x30, 0x10, O::jumpOnBit},
    {0x24, 0x2F, 1, O::addToAccumulator},
    {0x34, 0x3F, 1, O::addToAccumulator},
    {0x40, 0x50, 0x10, O::jumpOnCarry},
    {0x42, 0x43, 1, O::logicToDirect},
    {0x52, 0x53, 1, O::logicToDirect},
    {0x62, 0x63, 1, O::logicToDirect},
    {0x44, 0x4F, 1, O::logicToAccumulator},
    {0x54, 0x5F, 1, O::logicToAccumulator},
    {0x64, 0x6F, 1, O::logicToAccumulator},
    {0x60, 0x70, 0x10, O::jumpOnAccumulator},
    {0x72, 0x72, 1, O::carryWithBit},
    {0x82, 0x82, 1, O::carryWithBit},
    {0xA0, 0xB0, 0x10, O::carryWithBit},
    {0x73, 0x73, 1, O::jumpIndexed},
    {0x74, 0x74, 1, O::moveToAccumulator},
    {0xE5, 0xEF, 1, O::moveToAccumulator},
    {0x75, 0x75, 1, O::moveToDirect},
    {0x85, 0x8F, 1, O::moveToDirect},
    {0xF5, 0xF5, 1, O::moveToDirect},
    {0x76, 0x77, 1, O::moveToIndirect},
    {0xA6, 0xA7, 1, O::moveToIndirect},
    {0xF6, 0xF7, 1, O::moveToIndirect},
    {0x78, 0x7F, 1, O::moveToRegister},
    {0xA8, 0xAF, 1, O::moveToRegister},
    {0xF8, 0xFF, 1, O::moveToRegister},
    {0x80, 0x80, 1, O::shortJump},
    {0x83, 0x93, 0x10, O::moveCode},
    {0x84, 0x84, 1, O::divide},
    {0x90, 0x90, 1, O::moveDptr},
    {0x92, 0x92, 1, O::moveBit},
    {0xA2, 0xA2, 1, O::moveBit},
    {0x94, 0x9F, 1, O::subtractFromAccumulator},
    {0xA3, 0xA3, 1, O::incrementDptr},
    {0xA4, 0xA4, 1, O::multiply},
    {0xA5, 0xA5, 1, O::noOperation},
    {0xB2, 0xD2, 0x10, O::bitOperation},
    {0xB3, 0xD3, 0x10, O::carryOperation},
    {0xB4, 0xBF, 1, O::compareAndJump},
    {0xC0, 0xC0, 1, O::pushDirect},
    {0xD0, 0xD0, 1, O::popDirect},
    {0xC4, 0xC4, 1, O::swapNibbles},
    {0xC5, 0xCF, 1, O::exchange},
    {0xD4, 0xD4, 1, O::decimalAdjust},
    {0xD5, 0xD5, 1, O::decrementAndJump},
    {0xD8, 0xDF, 1, O::decrementAndJump},
    {0xD6, 0xD7, 1, O::exchangeDigit},
    {0xE0, 0xE0, 1, O::moveExternal},
    {0xE2, 0xE3, 1, O::moveExternal},
    {0xF0, 0xF0, 1, O::moveExternal},
    {0xF2, 0xF3, 1, O::moveExternal},
    {0xE4, 0xE4, 1, O::clearAccumulator},
    {0xF4, 0xF4, 1, O::complementAccumulator},
};

// Expands FORMS into a 256-entry table indexed by opcode, at compile time. An entry no range
// claimed would stay null; the static_assert below rules that out.
constexpr std::array<OpcodeHandler, 256> formsByOpcode() {
    std::array<OpcodeHandler, 256> table{};
    for (const Range& r : FORMS) {
        for (int op = r.first; op <= r.last; op += r.step) {
            table[static_cast<std::size_t>(op)] = r.handler;
        }
    }
    return table;
}

// Being constexpr, the table can be read as a constant inside handle<OP>.
constexpr std::array<OpcodeHandler, 256> FORM_OF = formsByOpcode();

// Every opcode has its handler, and no two forms claim one.
constexpr bool everyOpcodeOnce() {
    // Counts how many ranges claim each opcode, walking every range the same way formsByOpcode
    // does.
    std::array<int, 256> claims{};
    for (const Range& r : FORMS) {
        for (int op = r.first; op <= r.last; op += r.step) {
            ++claims[static_cast<std::size_t>(op)];
        }
    }
    for (int c : claims) {
        if (c != 1) {
            return false;
        }
    }
    return true;
}
// If an edit to FORMS leaves an opcode out, or puts one in two ranges, the build fails here
// instead of misdispatching at run time. One form may still own several ranges, such as 24H-2FH
// and 34H-3FH for addToAccumulator.
static_assert(everyOpcodeOnce());

// Each opcode's own handler: its form's, with the opcode a constant, so that what the form
// tells apart by the opcode (registers, modes, the operation) is settled when compiling.
template <int OP> int handle(Cpu51& cpu, std::uint8_t) {
    // The opcode argument given at run time is unused; the template constant OP is handed to the
    // form instead.
    constexpr OpcodeHandler FORM = FORM_OF[OP];
    return FORM(cpu, static_cast<std::uint8_t>(OP));
}

#ifndef __EMSCRIPTEN__

// Expands to {handle<0>, handle<1>, ..., handle<255>}, so entry n holds the handler for opcode n.
template <int... OPS>
constexpr std::array<OpcodeHandler, 256> specialize(std::integer_sequence<int, OPS...>) {
    return {handle<OPS>...};
}

#endif

} // namespace

#ifdef __EMSCRIPTEN__

// In WebAssembly a call through a table costs more than the handler: one function holds them
// all, and a switch (a br_table) picks the opcode's.
int Cpu51::execute(std::uint8_t op) {
// Each case calls handle<n> directly instead of through a pointer, so the form function can be
// inlined into its case.
#define TARNIK_OPCODE(n)                                                                           \
    case n:                                                                                        \
        return handle<n>(*this, n);
// Sixteen cases for one row of the opcode map: TARNIK_OPCODES(0x40) gives the cases 40H through
// 4FH.
#define TARNIK_OPCODES(row)                                                                        \
    TARNIK_OPCODE(row + 0x0)                                                                       \
    TARNIK_OPCODE(row + 0x1)                                                                       \
    TARNIK_OPCODE(row + 0x2)                                                                       \
    TARNIK_OPCODE(row + 0x3)                                                                       \
    TARNIK_OPCODE(row + 0x4)                                                                       \
    TARNIK_OPCODE(row + 0x5)                                                                       \
    TARNIK_OPCODE(row + 0x6)                                                                       \
    TARNIK_OPCODE(row + 0x7)                                                                       \
    TARNIK_OPCODE(row + 0x8)                                                                       \
    TARNIK_OPCODE(row + 0x9)                                                                       \
    TARNIK_OPCODE(row + 0xA)                                                                       \
    TARNIK_OPCODE(row + 0xB)                                                                       \
    TARNIK_OPCODE(row + 0xC)                                                                       \
    TARNIK_OPCODE(row + 0xD)                                                                       \
    TARNIK_OPCODE(row + 0xE)                                                                       \
    TARNIK_OPCODE(row + 0xF)
    // Sixteen rows of sixteen cases cover every value a uint8_t op can take.
    switch (op) {
        TARNIK_OPCODES(0x00)
        TARNIK_OPCODES(0x10)
        TARNIK_OPCODES(0x20)
        TARNIK_OPCODES(0x30)
        TARNIK_OPCODES(0x40)
        TARNIK_OPCODES(0x50)
        TARNIK_OPCODES(0x60)
        TARNIK_OPCODES(0x70)
        TARNIK_OPCODES(0x80)
        TARNIK_OPCODES(0x90)
        TARNIK_OPCODES(0xA0)
        TARNIK_OPCODES(0xB0)
        TARNIK_OPCODES(0xC0)
        TARNIK_OPCODES(0xD0)
        TARNIK_OPCODES(0xE0)
        TARNIK_OPCODES(0xF0)
    }
#undef TARNIK_OPCODES
#undef TARNIK_OPCODE
    return 0; // every byte is a case
}

#else

// Built from the integer sequence 0 to 255, so TABLE[op] is handle<op>.
const std::array<OpcodeHandler, 256> Opcodes::TABLE =
    specialize(std::make_integer_sequence<int, 256>());
// HANDLERS points at the first entry of TABLE, so Cpu51 can index it directly by opcode.
const Cpu51::Handler* const Cpu51::HANDLERS = Opcodes::TABLE.data();

#endif

} // namespace core51
