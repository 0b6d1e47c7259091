// Branches: jumps and calls in their three reaches, returns, the conditional jumps on A, CJNE
// and DJNZ; and NOP.
#pragma once

#include "board/core51/opcodes.h"

namespace core51 {

// NOP (00H); also A5H, which is no 8051 instruction and is carried out as a one-cycle NOP.
inline int Opcodes::noOperation(Cpu51&, std::uint8_t) {
    return 1;
}

// AJMP addr11 (x1H, x even): within the 2 KB block of the next instruction.
inline int Opcodes::absoluteJump(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t low = cpu.fetch();
    cpu.pc = static_cast<std::uint16_t>((cpu.pc & 0xF800) | ((op & 0xE0) << 3) | low);
    return 2;
}

// ACALL addr11 (x1H, x odd).
inline int Opcodes::absoluteCall(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t low = cpu.fetch();
    cpu.push(static_cast<std::uint8_t>(cpu.pc & 0xFF));
    cpu.push(static_cast<std::uint8_t>(cpu.pc >> 8));
    cpu.pc = static_cast<std::uint16_t>((cpu.pc & 0xF800) | ((op & 0xE0) << 3) | low);
    return 2;
}

// LJMP addr16 (02H).
inline int Opcodes::longJump(Cpu51& cpu, std::uint8_t) {
    std::uint8_t hi = cpu.fetch();
    std::uint8_t lo = cpu.fetch();
    cpu.pc = static_cast<std::uint16_t>(hi << 8 | lo);
    return 2;
}

// LCALL addr16 (12H).
inline int Opcodes::longCall(Cpu51& cpu, std::uint8_t) {
    std::uint8_t hi = cpu.fetch();
    std::uint8_t lo = cpu.fetch();
    cpu.push(static_cast<std::uint8_t>(cpu.pc & 0xFF));
    cpu.push(static_cast<std::uint8_t>(cpu.pc >> 8));
    cpu.pc = static_cast<std::uint16_t>(hi << 8 | lo);
    return 2;
}

// RET (22H) and RETI (32H), which also ends the highest interrupt level in service.
inline int Opcodes::returnFrom(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t hi = cpu.pop();
    std::uint8_t lo = cpu.pop();
    cpu.pc = static_cast<std::uint16_t>(hi << 8 | lo);
    if (op == 0x32) {
        cpu.inService_ &= (cpu.inService_ & 2) != 0 ? 1 : 0;
        cpu.blockNextVectoring();
    }
    return 2;
}

// SJMP rel (80H).
inline int Opcodes::shortJump(Cpu51& cpu, std::uint8_t) {
    cpu.jumpRelative(cpu.fetch());
    return 2;
}

// JMP @A+DPTR (73H).
inline int Opcodes::jumpIndexed(Cpu51& cpu, std::uint8_t) {
    cpu.pc = static_cast<std::uint16_t>(cpu.acc() + cpu.dptr());
    return 2;
}

// JZ rel (60H), JNZ rel (70H).
inline int Opcodes::jumpOnAccumulator(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t rel = cpu.fetch();
    if ((cpu.acc() == 0) == (op == 0x60)) {
        cpu.jumpRelative(rel);
    }
    return 2;
}

// CJNE A,#data,rel (B4H), CJNE A,direct,rel (B5H), CJNE @Ri,#data,rel (B6H-B7H), CJNE
// Rn,#data,rel (B8H-BFH): C is set when the first is the smaller.
inline int Opcodes::compareAndJump(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t left = 0;
    std::uint8_t right = 0;
    if (op == 0xB4) {
        left = cpu.acc();
        right = cpu.fetch();
    } else if (op == 0xB5) {
        left = cpu.acc();
        right = cpu.readDirect(cpu.fetch());
    } else if (op <= 0xB7) {
        left = cpu.readIndirect(cpu.rn(op & 1));
        right = cpu.fetch();
    } else {
        left = cpu.rn(op & 7);
        right = cpu.fetch();
    }
    std::uint8_t rel = cpu.fetch();
    cpu.setCarry(left < right);
    if (left != right) {
        cpu.jumpRelative(rel);
    }
    return 2;
}

// DJNZ direct,rel (D5H), reading a port at its latch, and DJNZ Rn,rel (D8H-DFH).
inline int Opcodes::decrementAndJump(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t v = 0;
    if (op == 0xD5) {
        std::uint8_t a = cpu.fetch();
        std::uint8_t rel = cpu.fetch();
        v = static_cast<std::uint8_t>(cpu.readLatch(a) - 1);
        cpu.writeDirect(a, v);
        if (v != 0) {
            cpu.jumpRelative(rel);
        }
        return 2;
    }
    std::uint8_t rel = cpu.fetch();
    v = --cpu.rn(op & 7);
    if (v != 0) {
        cpu.jumpRelative(rel);
    }
    return 2;
}

} // namespace core51
