// The instruction set of the 8051 in Intel's own families, a file each: arithmetic, logic,
// data transfer, bit operations and branches. Each handler carries out one instruction form
// (the opcode tells registers and modes apart) and answers its machine cycles. The families
// are headers: the dispatch table (opcode_table.cpp) holds a handler per opcode, each its
// form's handler compiled with the opcode a constant.
#pragma once

#include "board/core51/cpu51.h"

#include <array>

namespace core51 {

using OpcodeHandler = int (*)(Cpu51& cpu, std::uint8_t op);

// The handlers reach into the CPU: this struct is its friend.
struct Opcodes {
#ifndef __EMSCRIPTEN__
    static const std::array<OpcodeHandler, 256> TABLE;
#endif

    // The source operand of the forms whose low nibble names it, as ADD A,<src> and MOV
    // A,<src> do: 4 #data, 5 direct, 6 and 7 @R0 and @R1, 8 to F R0 to R7.
    static std::uint8_t source(Cpu51& cpu, std::uint8_t op) {
        int form = op & 0x0F;
        if (form >= 8) {
            return cpu.rn(op & 7);
        }
        if (form >= 6) {
            return cpu.readIndirect(cpu.rn(op & 1));
        }
        return form == 5 ? cpu.readDirect(cpu.fetch()) : cpu.fetch();
    }

    // The flags of an addition or subtraction of v and a (carry or borrow in included) whose
    // result is wide (a borrow shows as its bit 8 set): CY that bit 8, AC the carry or borrow
    // out of bit 3 (bit 4 of a ^ v ^ result), OV bit 7 of signs.
    static void arithmeticFlags(Cpu51& cpu, unsigned a, unsigned v, unsigned result,
                                unsigned signs) {
        auto flags = static_cast<std::uint8_t>(
            ((result >> 1) & PSW_CY) | (((a ^ v ^ result) & 0x10) << 2) | ((signs & 0x80) >> 5));
        cpu.psw() = static_cast<std::uint8_t>(
            (cpu.psw() & static_cast<std::uint8_t>(~(PSW_CY | PSW_AC | PSW_OV))) | flags);
    }

    // ops_arithmetic.h: ADD, ADDC, SUBB, INC, DEC, MUL, DIV, DA.
    static int addToAccumulator(Cpu51& cpu, std::uint8_t op);
    static int subtractFromAccumulator(Cpu51& cpu, std::uint8_t op);
    static int increment(Cpu51& cpu, std::uint8_t op);
    static int decrement(Cpu51& cpu, std::uint8_t op);
    static int incrementDptr(Cpu51& cpu, std::uint8_t op);
    static int multiply(Cpu51& cpu, std::uint8_t op);
    static int divide(Cpu51& cpu, std::uint8_t op);
    static int decimalAdjust(Cpu51& cpu, std::uint8_t op);

    // ops_logic.h: ANL, ORL, XRL, CLR A, CPL A, RL, RLC, RR, RRC, SWAP.
    static int logicToAccumulator(Cpu51& cpu, std::uint8_t op);
    static int logicToDirect(Cpu51& cpu, std::uint8_t op);
    static int clearAccumulator(Cpu51& cpu, std::uint8_t op);
    static int complementAccumulator(Cpu51& cpu, std::uint8_t op);
    static int rotate(Cpu51& cpu, std::uint8_t op);
    static int swapNibbles(Cpu51& cpu, std::uint8_t op);

    // ops_transfer.h: MOV, MOVC, MOVX, PUSH, POP, XCH, XCHD.
    static int moveToAccumulator(Cpu51& cpu, std::uint8_t op);
    static int moveToRegister(Cpu51& cpu, std::uint8_t op);
    static int moveToDirect(Cpu51& cpu, std::uint8_t op);
    static int moveToIndirect(Cpu51& cpu, std::uint8_t op);
    static int moveDptr(Cpu51& cpu, std::uint8_t op);
    static int moveCode(Cpu51& cpu, std::uint8_t op);
    static int moveExternal(Cpu51& cpu, std::uint8_t op);
    static int pushDirect(Cpu51& cpu, std::uint8_t op);
    static int popDirect(Cpu51& cpu, std::uint8_t op);
    static int exchange(Cpu51& cpu, std::uint8_t op);
    static int exchangeDigit(Cpu51& cpu, std::uint8_t op);

    // ops_bits.h: CLR, SETB, CPL, ANL, ORL and MOV of C and bits; JC, JNC, JB, JNB, JBC.
    static int carryOperation(Cpu51& cpu, std::uint8_t op);
    static int bitOperation(Cpu51& cpu, std::uint8_t op);
    static int carryWithBit(Cpu51& cpu, std::uint8_t op);
    static int moveBit(Cpu51& cpu, std::uint8_t op);
    static int jumpOnCarry(Cpu51& cpu, std::uint8_t op);
    static int jumpOnBit(Cpu51& cpu, std::uint8_t op);

    // ops_branch.h: NOP, AJMP, ACALL, LJMP, LCALL, RET, RETI, SJMP, JMP @A+DPTR, JZ, JNZ,
    // CJNE, DJNZ.
    static int noOperation(Cpu51& cpu, std::uint8_t op);
    static int absoluteJump(Cpu51& cpu, std::uint8_t op);
    static int absoluteCall(Cpu51& cpu, std::uint8_t op);
    static int longJump(Cpu51& cpu, std::uint8_t op);
    static int longCall(Cpu51& cpu, std::uint8_t op);
    static int returnFrom(Cpu51& cpu, std::uint8_t op);
    static int shortJump(Cpu51& cpu, std::uint8_t op);
    static int jumpIndexed(Cpu51& cpu, std::uint8_t op);
    static int jumpOnAccumulator(Cpu51& cpu, std::uint8_t op);
    static int compareAndJump(Cpu51& cpu, std::uint8_t op);
    static int decrementAndJump(Cpu51& cpu, std::uint8_t op);
};

} // namespace core51
