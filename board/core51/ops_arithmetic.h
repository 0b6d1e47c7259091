// Arithmetic: ADD, ADDC, SUBB, INC, DEC, MUL, DIV and DA, with their exact flags.
#pragma once

#include "board/core51/opcodes.h"

namespace core51 {

// ADD A,<src> (24H-2FH) and ADDC A,<src> (34H-3FH).
inline int Opcodes::addToAccumulator(Cpu51& cpu, std::uint8_t op) {
    unsigned v = source(cpu, op);
    unsigned a = cpu.acc();
    unsigned sum = a + v + ((op & 0x10) != 0 && cpu.carry() ? 1 : 0);
    // A signed overflow: both operands of one sign, the sum of the other.
    arithmeticFlags(cpu, a, v, sum, (a ^ sum) & (v ^ sum));
    cpu.acc() = static_cast<std::uint8_t>(sum);
    return 1;
}

// SUBB A,<src> (94H-9FH).
inline int Opcodes::subtractFromAccumulator(Cpu51& cpu, std::uint8_t op) {
    unsigned v = source(cpu, op);
    unsigned a = cpu.acc();
    unsigned difference = a - v - (cpu.carry() ? 1 : 0);
    // A signed overflow: operands of different signs, the difference of the subtrahend's.
    arithmeticFlags(cpu, a, v, difference, (a ^ v) & (a ^ difference));
    cpu.acc() = static_cast<std::uint8_t>(difference);
    return 1;
}

// INC A, INC direct, INC @Ri, INC Rn (04H-0FH); DEC likewise (14H-1FH). No flags change; a
// port is read at its latch.
inline int Opcodes::increment(Cpu51& cpu, std::uint8_t op) {
    int form = op & 0x0F;
    if (form >= 8) {
        ++cpu.rn(op & 7);
    } else if (form >= 6) {
        std::uint8_t a = cpu.rn(op & 1);
        cpu.writeIndirect(a, static_cast<std::uint8_t>(cpu.readIndirect(a) + 1));
    } else if (form == 5) {
        std::uint8_t a = cpu.fetch();
        cpu.writeDirect(a, static_cast<std::uint8_t>(cpu.readLatch(a) + 1));
    } else {
        ++cpu.acc();
    }
    return 1;
}

inline int Opcodes::decrement(Cpu51& cpu, std::uint8_t op) {
    int form = op & 0x0F;
    if (form >= 8) {
        --cpu.rn(op & 7);
    } else if (form >= 6) {
        std::uint8_t a = cpu.rn(op & 1);
        cpu.writeIndirect(a, static_cast<std::uint8_t>(cpu.readIndirect(a) - 1));
    } else if (form == 5) {
        std::uint8_t a = cpu.fetch();
        cpu.writeDirect(a, static_cast<std::uint8_t>(cpu.readLatch(a) - 1));
    } else {
        --cpu.acc();
    }
    return 1;
}

// INC DPTR (A3H).
inline int Opcodes::incrementDptr(Cpu51& cpu, std::uint8_t) {
    auto d = static_cast<std::uint16_t>(cpu.dptr() + 1);
    cpu.sfr_[DPH - 0x80] = static_cast<std::uint8_t>(d >> 8);
    cpu.sfr_[DPL - 0x80] = static_cast<std::uint8_t>(d);
    return 2;
}

// MUL AB (A4H).
inline int Opcodes::multiply(Cpu51& cpu, std::uint8_t) {
    unsigned product = cpu.acc() * cpu.sfr_[B - 0x80];
    cpu.acc() = static_cast<std::uint8_t>(product);
    cpu.sfr_[B - 0x80] = static_cast<std::uint8_t>(product >> 8);
    std::uint8_t p = cpu.psw() & static_cast<std::uint8_t>(~(PSW_CY | PSW_OV));
    cpu.psw() = static_cast<std::uint8_t>(p | (product > 0xFF ? PSW_OV : 0));
    return 4;
}

// DIV AB (84H).
inline int Opcodes::divide(Cpu51& cpu, std::uint8_t) {
    std::uint8_t b = cpu.sfr_[B - 0x80];
    std::uint8_t p = cpu.psw() & static_cast<std::uint8_t>(~(PSW_CY | PSW_OV));
    if (b == 0) {
        cpu.psw() = static_cast<std::uint8_t>(p | PSW_OV); // A and B are left as they were
    } else {
        std::uint8_t a = cpu.acc();
        cpu.acc() = static_cast<std::uint8_t>(a / b);
        cpu.sfr_[B - 0x80] = static_cast<std::uint8_t>(a % b);
        cpu.psw() = p;
    }
    return 4;
}

// DA A (D4H).
inline int Opcodes::decimalAdjust(Cpu51& cpu, std::uint8_t) {
    unsigned a = cpu.acc();
    bool cy = cpu.carry();
    if ((a & 0x0F) > 9 || (cpu.psw() & PSW_AC) != 0) {
        a += 0x06;
    }
    cy = cy || a > 0xFF;
    if ((a & 0x1F0) > 0x90 || cy) {
        a += 0x60;
    }
    cpu.setCarry(cy || a > 0xFF);
    cpu.acc() = static_cast<std::uint8_t>(a);
    return 1;
}

} // namespace core51
