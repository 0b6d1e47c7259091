// Logic: ANL, ORL and XRL, CLR A and CPL A, the rotations and SWAP. Flags stay, but for the
// carry the rotations through it move.
#pragma once

#include "board/core51/opcodes.h"

namespace core51 {

// ORL (4xH), ANL (5xH) and XRL (6xH) by the opcode's high nibble.
inline std::uint8_t combine(std::uint8_t op, std::uint8_t a, std::uint8_t b) {
    switch (op & 0xF0) {
    case 0x40: return static_cast<std::uint8_t>(a | b);
    case 0x50: return static_cast<std::uint8_t>(a & b);
    default: return static_cast<std::uint8_t>(a ^ b);
    }
}

// ORL/ANL/XRL A,<src> (44H-4FH, 54H-5FH, 64H-6FH).
inline int Opcodes::logicToAccumulator(Cpu51& cpu, std::uint8_t op) {
    cpu.acc() = combine(op, cpu.acc(), source(cpu, op));
    return 1;
}

// ORL/ANL/XRL direct,A (42H, 52H, 62H) and direct,#data (43H, 53H, 63H): a port is read at
// its latch.
inline int Opcodes::logicToDirect(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t a = cpu.fetch();
    bool immediate = (op & 1) != 0;
    std::uint8_t operand = immediate ? cpu.fetch() : cpu.acc();
    cpu.writeDirect(a, combine(op, cpu.readLatch(a), operand));
    return immediate ? 2 : 1;
}

// CLR A (E4H).
inline int Opcodes::clearAccumulator(Cpu51& cpu, std::uint8_t) {
    cpu.acc() = 0;
    return 1;
}

// CPL A (F4H).
inline int Opcodes::complementAccumulator(Cpu51& cpu, std::uint8_t) {
    cpu.acc() = static_cast<std::uint8_t>(~cpu.acc());
    return 1;
}

// RR A (03H), RRC A (13H), RL A (23H), RLC A (33H).
inline int Opcodes::rotate(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t a = cpu.acc();
    switch (op) {
    case 0x03: cpu.acc() = static_cast<std::uint8_t>(a >> 1 | a << 7); break;
    case 0x13:
        cpu.acc() = static_cast<std::uint8_t>(a >> 1 | (cpu.carry() ? 0x80 : 0));
        cpu.setCarry((a & 1) != 0);
        break;
    case 0x23: cpu.acc() = static_cast<std::uint8_t>(a << 1 | a >> 7); break;
    default:
        cpu.acc() = static_cast<std::uint8_t>(a << 1 | (cpu.carry() ? 1 : 0));
        cpu.setCarry((a & 0x80) != 0);
        break;
    }
    return 1;
}

// SWAP A (C4H).
inline int Opcodes::swapNibbles(Cpu51& cpu, std::uint8_t) {
    cpu.acc() = static_cast<std::uint8_t>(cpu.acc() << 4 | cpu.acc() >> 4);
    return 1;
}

} // namespace core51
