// Data transfer: MOV in every addressing mode, MOVC, MOVX, PUSH, POP, XCH and XCHD.
#pragma once

#include "board/core51/opcodes.h"

namespace core51 {

// MOV A,#data (74H), MOV A,direct (E5H), MOV A,@Ri (E6H-E7H), MOV A,Rn (E8H-EFH).
inline int Opcodes::moveToAccumulator(Cpu51& cpu, std::uint8_t op) {
    cpu.acc() = source(cpu, op);
    return 1;
}

// MOV Rn,#data (78H-7FH), MOV Rn,direct (A8H-AFH), MOV Rn,A (F8H-FFH).
inline int Opcodes::moveToRegister(Cpu51& cpu, std::uint8_t op) {
    switch (op & 0xF0) {
    case 0x70: cpu.rn(op & 7) = cpu.fetch(); return 1;
    case 0xA0: cpu.rn(op & 7) = cpu.readDirect(cpu.fetch()); return 2;
    default: cpu.rn(op & 7) = cpu.acc(); return 1;
    }
}

// MOV direct,#data (75H), MOV direct,direct (85H, the source first), MOV direct,@Ri
// (86H-87H), MOV direct,Rn (88H-8FH), MOV direct,A (F5H).
inline int Opcodes::moveToDirect(Cpu51& cpu, std::uint8_t op) {
    if (op == 0x85) {
        std::uint8_t from = cpu.fetch();
        std::uint8_t to = cpu.fetch();
        cpu.writeDirect(to, cpu.readDirect(from));
        return 2;
    }
    std::uint8_t a = cpu.fetch();
    switch (op) {
    case 0x75: cpu.writeDirect(a, cpu.fetch()); return 2;
    case 0xF5: cpu.writeDirect(a, cpu.acc()); return 1;
    case 0x86:
    case 0x87: cpu.writeDirect(a, cpu.readIndirect(cpu.rn(op & 1))); return 2;
    default: cpu.writeDirect(a, cpu.rn(op & 7)); return 2;
    }
}

// MOV @Ri,#data (76H-77H), MOV @Ri,direct (A6H-A7H), MOV @Ri,A (F6H-F7H).
inline int Opcodes::moveToIndirect(Cpu51& cpu, std::uint8_t op) {
    switch (op & 0xF0) {
    case 0x70: cpu.writeIndirect(cpu.rn(op & 1), cpu.fetch()); return 1;
    case 0xA0: cpu.writeIndirect(cpu.rn(op & 1), cpu.readDirect(cpu.fetch())); return 2;
    default: cpu.writeIndirect(cpu.rn(op & 1), cpu.acc()); return 1;
    }
}

// MOV DPTR,#data16 (90H).
inline int Opcodes::moveDptr(Cpu51& cpu, std::uint8_t) {
    cpu.sfr_[DPH - 0x80] = cpu.fetch();
    cpu.sfr_[DPL - 0x80] = cpu.fetch();
    return 2;
}

// MOVC A,@A+PC (83H) and MOVC A,@A+DPTR (93H).
inline int Opcodes::moveCode(Cpu51& cpu, std::uint8_t op) {
    std::uint16_t base = op == 0x83 ? cpu.pc : cpu.dptr();
    cpu.acc() = cpu.code_[static_cast<std::uint16_t>(cpu.acc() + base)];
    return 2;
}

// MOVX A,@DPTR (E0H), MOVX A,@Ri (E2H-E3H), MOVX @DPTR,A (F0H), MOVX @Ri,A (F2H-F3H). With
// @Ri, P2 drives the high address lines, unless the board decodes them otherwise.
inline int Opcodes::moveExternal(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t p2 = cpu.sfr_[P2 - 0x80];
    switch (op) {
    case 0xE0: cpu.acc() = cpu.board_->readExternal(cpu.dptr()); break;
    case 0xE2:
    case 0xE3: cpu.acc() = cpu.board_->readExternalPaged(p2, cpu.rn(op & 1)); break;
    case 0xF0: cpu.board_->writeExternal(cpu.dptr(), cpu.acc()); break;
    default: cpu.board_->writeExternalPaged(p2, cpu.rn(op & 1), cpu.acc()); break;
    }
    return 2;
}

// PUSH direct (C0H): SP goes up before the byte is read, so PUSH SP pushes the new SP.
inline int Opcodes::pushDirect(Cpu51& cpu, std::uint8_t) {
    std::uint8_t a = cpu.fetch();
    std::uint8_t& sp = cpu.sfr_[SP - 0x80];
    ++sp;
    cpu.writeIndirect(sp, cpu.readDirect(a));
    return 2;
}

// POP direct (D0H).
inline int Opcodes::popDirect(Cpu51& cpu, std::uint8_t) {
    std::uint8_t a = cpu.fetch();
    cpu.writeDirect(a, cpu.pop());
    return 2;
}

// XCH A,direct (C5H), XCH A,@Ri (C6H-C7H), XCH A,Rn (C8H-CFH).
inline int Opcodes::exchange(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t v = 0;
    if (op == 0xC5) {
        std::uint8_t a = cpu.fetch();
        v = cpu.readDirect(a);
        cpu.writeDirect(a, cpu.acc());
    } else if (op <= 0xC7) {
        std::uint8_t a = cpu.rn(op & 1);
        v = cpu.readIndirect(a);
        cpu.writeIndirect(a, cpu.acc());
    } else {
        v = cpu.rn(op & 7);
        cpu.rn(op & 7) = cpu.acc();
    }
    cpu.acc() = v;
    return 1;
}

// XCHD A,@Ri (D6H-D7H): the low nibbles change places.
inline int Opcodes::exchangeDigit(Cpu51& cpu, std::uint8_t op) {
    std::uint8_t a = cpu.rn(op & 1);
    std::uint8_t v = cpu.readIndirect(a);
    cpu.writeIndirect(a, static_cast<std::uint8_t>((v & 0xF0) | (cpu.acc() & 0x0F)));
    cpu.acc() = static_cast<std::uint8_t>((cpu.acc() & 0xF0) | (v & 0x0F));
    return 1;
}

} // namespace core51
