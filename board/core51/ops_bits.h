// Bit operations: CLR, SETB and CPL of the carry and of bits, ANL and ORL of a bit into the
// carry, MOV between them, and the jumps on the carry and on bits.
#pragma once

#include "board/core51/opcodes.h"

namespace core51 {

// CPL C (B3H), CLR C (C3H), SETB C (D3H).
inline int Opcodes::carryOperation(Cpu51& cpu, std::uint8_t op) {
    cpu.setCarry(op == 0xB3 ? !cpu.carry() : op == 0xD3);
    return 1;
}

// CPL bit (B2H), CLR bit (C2H), SETB bit (D2H): read-modify-write, a port at its latch.
inline int Opcodes::bitOperation(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t bit = cpu.fetch();
    cpu.writeBit(bit, op == 0xB2 ? !cpu.readBit(bit, true) : op == 0xD2);
    return 1;
}

// ORL C,bit (72H), ANL C,bit (82H), ORL C,/bit (A0H), ANL C,/bit (B0H).
inline int Opcodes::carryWithBit(Cpu51& cpu, std::uint8_t op) {
    bool b = cpu.readBit(cpu.fetch());
    bool inverted = op == 0xA0 || op == 0xB0;
    bool orl = op == 0x72 || op == 0xA0;
    cpu.setCarry(orl ? cpu.carry() || b != inverted : cpu.carry() && b != inverted);
    return 2;
}

// MOV bit,C (92H) and MOV C,bit (A2H).
inline int Opcodes::moveBit(Cpu51& cpu, std::uint8_t op) {
    if (op == 0x92) {
        cpu.writeBit(cpu.fetch(), cpu.carry());
        return 2;
    }
    cpu.setCarry(cpu.readBit(cpu.fetch()));
    return 1;
}

// JC rel (40H), JNC rel (50H).
inline int Opcodes::jumpOnCarry(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t rel = cpu.fetch();
    if (cpu.carry() == (op == 0x40)) {
        cpu.jumpRelative(rel);
    }
    return 2;
}

// JBC bit,rel (10H), JB bit,rel (20H), JNB bit,rel (30H). JBC clears the bit it jumps on,
// reading a port at its latch.
inline int Opcodes::jumpOnBit(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t bit = cpu.fetch();
    std::uint8_t rel = cpu.fetch();
    bool set = cpu.readBit(bit, op == 0x10);
    if (op == 0x10 && set) {
        cpu.writeBit(bit, false);
    }
    if (set == (op != 0x30)) {
        cpu.jumpRelative(rel);
    }
    return 2;
}

} // namespace core51
