// The commands that this project's monitor adds to the protocol: K tells what it offers, B
// sets breakpoints, G runs to them, W and J change values, X reads external data. Each is a
// frame with its check byte like the others; W and B are answered 15h when the monitor
// refuses what they ask, which a damaged frame is answered too: three refusals in a row are
// taken as the monitor's.
#include "debugger/link/frame_checks.h"
#include "debugger/link/tarnik_rs.h"

#include <algorithm>

namespace tarnik {

namespace {
constexpr std::uint8_t EXTRAS_VERSION = 1;
constexpr int BREAKPOINT_SLOTS = 16;
} // namespace

TarnikRS::Extras TarnikRS::queryExtras() {
    const std::uint8_t message[1] = {'K'};
    std::uint8_t reply[3] = {};
    int n = exchange(message, 1, 3, reply);
    if (n == 3 && sumOf(reply, 3) == 0 && reply[0] >= EXTRAS_VERSION) {
        return {true, reply[1]};
    }
    if (n > 0) {
        flush();
    }
    return {};
}

bool TarnikRS::commandAckOrRefused(const std::uint8_t* message, int n) {
    int refused = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        std::uint8_t reply = 0;
        int got = exchange(message, n, 1, &reply);
        if (got == 1 && reply == ACK) {
            return true;
        }
        if (got == 1 && reply == NAK) {
            ++refused;
        }
        if (got == 1) {
            flush();
        }
    }
    if (refused == ATTEMPTS) {
        return false;
    }
    throw TarnikCommErr();
}

bool TarnikRS::setBreakpoints(const std::vector<std::uint16_t>& addresses) {
    std::uint8_t message[1 + 2 * BREAKPOINT_SLOTS];
    message[0] = 'B';
    for (int i = 0; i < BREAKPOINT_SLOTS; ++i) {
        std::uint16_t a = static_cast<std::size_t>(i) < addresses.size()
                              ? addresses[static_cast<std::size_t>(i)]
                              : NO_TARGET;
        message[1 + 2 * i] = static_cast<std::uint8_t>(a & 0xFF);
        message[2 + 2 * i] = static_cast<std::uint8_t>(a >> 8);
    }
    return commandAckOrRefused(message, sizeof message);
}

void TarnikRS::runToSlots(std::uint16_t target, bool traced) {
    const std::uint8_t message[4] = {'G', static_cast<std::uint8_t>(target & 0xFF),
                                     static_cast<std::uint8_t>(target >> 8),
                                     static_cast<std::uint8_t>(traced ? 1 : 0)};
    std::uint8_t reply = 0;
    exchange(message, 4, 1, &reply); // as runTo: the completion byte tells the rest
}

bool TarnikRS::writeData(std::uint8_t address, std::uint8_t value) {
    const std::uint8_t message[3] = {'W', address, value};
    return commandAckOrRefused(message, 3);
}

void TarnikRS::setPc(std::uint16_t address) {
    const std::uint8_t message[3] = {'J', static_cast<std::uint8_t>(address & 0xFF),
                                     static_cast<std::uint8_t>(address >> 8)};
    if (!commandAckOrRefused(message, 3)) {
        throw TarnikCommErr();
    }
    pc = address;
}

std::vector<std::uint8_t> TarnikRS::readExternal(std::uint16_t address, int count) {
    count = std::clamp(count, 1, 256);
    const std::uint8_t message[4] = {'X', static_cast<std::uint8_t>(address & 0xFF),
                                     static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(count & 0xFF)};
    std::vector<std::uint8_t> reply(static_cast<std::size_t>(count) + 1);
    command(message, 4, count + 1, reply.data());
    reply.pop_back();
    return reply;
}

} // namespace tarnik
