// The simulated board with its real monitor, driven in memory: frames go in on RXD, replies are
// collected from TXD, and time is the board's own (machine cycles), so tests run at full speed.
#pragma once

#include "board/hardware/tarnik_board.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace board::testing {

using Bytes = std::vector<std::uint8_t>;

inline std::uint64_t milliseconds(double ms) {
    return static_cast<std::uint64_t>(ms * CYCLES_PER_SECOND / 1000.0);
}

inline Eprom eprom(int model = 1, int version = 22) {
    Eprom e{};
    if (!monitorEprom(model, version, e)) {
        throw std::invalid_argument("no monitor image");
    }
    return e;
}

class BoardSession {
public:
    explicit BoardSession(int model = 1, int version = 22) : board(eprom(model, version)) {
        board.byteSent = [this](std::uint8_t byte, std::uint64_t) { sent.push_back(byte); };
        run(milliseconds(20)); // the monitor starts
    }

    void run(std::uint64_t cycles) { board.runUntil(board.cycles() + cycles); }

    // Sends the frame with its check byte; answers what the board sent until it had sent
    // replyLength bytes or the time ran out.
    Bytes exchange(Bytes frame, std::size_t replyLength, double timeoutMs = 300) {
        unsigned sum = 0;
        for (auto b : frame) {
            sum += b;
        }
        frame.push_back(static_cast<std::uint8_t>((256 - sum % 256) % 256));
        return send(frame, replyLength, timeoutMs);
    }

    // Sends bytes as they are.
    Bytes send(const Bytes& bytes, std::size_t replyLength, double timeoutMs = 300) {
        sent.clear();
        for (auto b : bytes) {
            board.receiveByte(b);
        }
        return await(replyLength, timeoutMs);
    }

    // What the board sends next.
    Bytes await(std::size_t replyLength, double timeoutMs) {
        std::uint64_t end = board.cycles() + milliseconds(timeoutMs);
        while (sent.size() < replyLength && board.cycles() < end) {
            board.step();
        }
        Bytes reply = sent;
        sent.clear();
        return reply;
    }

    // Downloads a program and starts step mode, as the debugger's load does.
    void load(const Bytes& program, std::uint16_t at = 0) {
        exchange({'Q'}, 1);
        for (std::size_t start = 0; start < program.size(); start += 256) {
            Bytes block(256, 0xFF);
            for (std::size_t i = 0; i < 256 && start + i < program.size(); ++i) {
                block[i] = program[start + i];
            }
            auto address = static_cast<std::uint16_t>(at + start);
            exchange({'P', 0, static_cast<std::uint8_t>(address & 0xFF),
                      static_cast<std::uint8_t>(address >> 8)},
                     1);
            exchange(block, 1, 1000);
        }
        exchange({'M'}, 1);
    }

    TarnikBoard board;
    Bytes sent;
};

// The registers a routine is called with and returns.
struct Registers {
    std::array<std::uint8_t, 8> r{};
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t psw = 0;
    std::uint16_t dptr = 0;
    bool carry() const { return (psw & 0x80) != 0; }
};

// A key pressed or let go at a time after the call began.
struct KeyEvent {
    double atMs;
    const char* key;
    bool down;
};

struct CallResult {
    Registers out;
    std::uint64_t cycles = 0; // from the LCALL to the instruction after it
    int stackBytes = 0;       // the most the routine held below the caller's SP
    bool returned = false;
};

// Calls a monitor routine from a program in RAM (LCALL at 7000H) on a board whose monitor
// has started, with the registers given, the keys as the events say, until it returns.
inline CallResult callRoutine(BoardSession& s, std::uint16_t routine, const Registers& in,
                              std::vector<KeyEvent> keys = {}, double timeoutMs = 2000) {
    TarnikBoard& board = s.board;
    core51::Cpu51& cpu = board.cpu();
    const std::uint8_t call[] = {0x12, static_cast<std::uint8_t>(routine >> 8),
                                 static_cast<std::uint8_t>(routine & 0xFF), 0x80, 0xFE};
    board.loadRam(0x7000, call, sizeof call);
    const std::uint8_t sp = 0x40;
    cpu.setSfr(core51::SP, sp);
    cpu.setSfr(core51::PSW, in.psw);
    for (int i = 0; i < 8; ++i) {
        cpu.iram[static_cast<std::size_t>((in.psw & 0x18) + i)] = in.r[static_cast<std::size_t>(i)];
    }
    cpu.setSfr(core51::ACC, in.a);
    cpu.setSfr(core51::B, in.b);
    cpu.setSfr(core51::DPL, static_cast<std::uint8_t>(in.dptr & 0xFF));
    cpu.setSfr(core51::DPH, static_cast<std::uint8_t>(in.dptr >> 8));
    cpu.pc = 0x7000;
    CallResult result;
    std::uint64_t start = board.cycles();
    std::uint64_t end = start + milliseconds(timeoutMs);
    while (board.cycles() < end) {
        for (auto it = keys.begin(); it != keys.end();) {
            if (board.cycles() - start >= milliseconds(it->atMs)) {
                if (it->down) {
                    board.pressKey(*Key::named(it->key));
                } else {
                    board.releaseKey(*Key::named(it->key));
                }
                it = keys.erase(it);
            } else {
                ++it;
            }
        }
        if (cpu.pc == 0x7003) {
            result.returned = true;
            break;
        }
        board.step();
        result.stackBytes = std::max(result.stackBytes, cpu.sfr(core51::SP) - sp);
    }
    result.cycles = board.cycles() - start;
    Registers& out = result.out;
    out.psw = cpu.sfr(core51::PSW);
    for (int i = 0; i < 8; ++i) {
        out.r[static_cast<std::size_t>(i)] =
            cpu.iram[static_cast<std::size_t>((out.psw & 0x18) + i)];
    }
    out.a = cpu.sfr(core51::ACC);
    out.b = cpu.sfr(core51::B);
    out.dptr = cpu.dptr();
    return result;
}

inline unsigned sumOf(const Bytes& bytes) {
    unsigned sum = 0;
    for (auto b : bytes) {
        sum += b;
    }
    return sum % 256;
}

} // namespace board::testing
