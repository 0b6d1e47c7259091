#include "tarnik_rs.h"

#include "debugger/link/frame_checks.h"

#include <thread>

namespace tarnik {

namespace {

constexpr int BAUD = 57600;
constexpr std::uint8_t FRAME_8N1 = 3;
constexpr int DTR_AND_RTS = 3;
constexpr int QUEUE = 264;
constexpr std::uint8_t IDENT_SUM = 0x4D; // the V reply's check byte leaves out its first byte

// Whether the instruction at pc (its three code bytes) jumps to its own address, so that a
// step leaves PC where it was: SJMP $, JNB P3.2,$, DJNZ R7,$, LJMP or AJMP to itself.
bool jumpsToItself(std::uint16_t pc, const std::uint8_t code[3]) {
    std::uint8_t op = code[0];
    bool twoByteRelative = op == 0x40 || op == 0x50 || op == 0x60 || op == 0x70 || op == 0x80 ||
                           (op >= 0xD8 && op <= 0xDF);
    bool threeByteRelative =
        op == 0x10 || op == 0x20 || op == 0x30 || op == 0xD5 || (op >= 0xB4 && op <= 0xBF);
    if (twoByteRelative) {
        return code[1] == 0xFE;
    }
    if (threeByteRelative) {
        return code[2] == 0xFD;
    }
    if (op == 0x02) {
        return (code[1] << 8 | code[2]) == pc;
    }
    if ((op & 0x1F) == 0x01) { // AJMP
        auto next = static_cast<std::uint16_t>(pc + 2);
        return ((next & 0xF800) | ((op & 0xE0) << 3) | code[1]) == pc;
    }
    return false;
}

} // namespace

TarnikRS::TarnikRS(PortMap ports, Pause pause, InProcessLine* line)
    : RS232(std::move(ports), line), pause_(std::move(pause)) {
    if (!pause_) {
        pause_ = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
    }
}

int TarnikRS::exchange(const std::uint8_t* message, int n, int replyLength, std::uint8_t* reply) {
    if (n < 0 || n > 256) {
        return 0;
    }
    std::uint8_t frame[257];
    std::copy(message, message + n, frame);
    frame[n] = checkByte(message, n);
    write(n + 1, frame);
    return read(replyLength, reply);
}

void TarnikRS::flush() {
    // Until the line is quiet, but not for ever on a line that never is.
    std::uint8_t discard[128];
    for (int i = 0; i < 32 && read(128, discard) == 128; ++i) {
    }
}

void TarnikRS::command(const std::uint8_t* message, int n, int replyLength, std::uint8_t* reply) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        int got = exchange(message, n, replyLength, reply);
        if (got < replyLength) {
            // A missing reply is retried at once. The rest of a short one may still be on its
            // way and is thrown away first: run into the next reply it would shift it, and a
            // shifted reply adds up to the same sum.
            if (got > 0) {
                flush();
            }
            continue;
        }
        unsigned sum = sumOf(reply, replyLength);
        // The identification alone has a check byte that leaves out its first byte.
        if (sum == (message[0] == 'V' ? IDENT_SUM : 0)) {
            return;
        }
        flush();
    }
    throw TarnikCommErr();
}

void TarnikRS::commandAck(std::uint8_t c) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        std::uint8_t reply = 0;
        if (exchange(&c, 1, 1, &reply) == 1) {
            if (reply == ACK) {
                return;
            }
            flush();
        }
    }
    throw TarnikCommErr();
}

bool TarnikRS::openAt(int port) {
    if (portNumber() == port) {
        return true;
    }
    if (!open(port, BAUD, FRAME_8N1, DTR_AND_RTS, QUEUE, QUEUE)) {
        return false;
    }
    pause_(std::chrono::milliseconds(100));
    return true;
}

bool TarnikRS::ping() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint8_t frame[2] = {'T', 0xAC};
        write(2, frame);
        std::uint8_t reply = 0;
        if (read(1, &reply) == 1) {
            if (reply == 'M' || reply == 'C') {
                return true;
            }
            flush(); // what is not the answer goes, so that the next ping's answer is read
        }
    }
    return false;
}

int TarnikRS::findBoard(int portMask) {
    portsTried_.clear();
    auto tryPort = [&](int n) {
        if ((portMask & (1 << (n - 1))) == 0) {
            return false;
        }
        portMask &= ~(1 << (n - 1));
        PortTried tried{n, portPath(n), ""};
        if (!openAt(n)) {
            tried.problem = openProblem(openError());
        } else if (ping()) {
            lastFoundPort_ = n;
            portsTried_.push_back(tried);
            return true;
        } else {
            tried.problem = "no answer";
            close();
        }
        portsTried_.push_back(tried);
        return false;
    };
    if (lastFoundPort_ != 0 && tryPort(lastFoundPort_)) {
        return lastFoundPort_;
    }
    for (int n = 1; n <= 32 && portMask != 0; ++n) {
        if (tryPort(n)) {
            return n;
        }
    }
    lastFoundPort_ = 0;
    return 0;
}

void TarnikRS::quitToMonitor() {
    commandAck('Q');
    pause_(std::chrono::milliseconds(300));
}

// A lost acknowledgement of M does not mean that step mode did not begin: the mode query
// tells, and M goes out again only while the board is still in its command loop.
void TarnikRS::startStepping() {
    bool started = false;
    for (int attempt = 0; attempt < ATTEMPTS && !started; ++attempt) {
        const std::uint8_t message[1] = {'M'};
        std::uint8_t reply = 0;
        int n = exchange(message, 1, 1, &reply);
        if (n == 1 && reply == ACK) {
            started = true;
        } else if (n == 1) {
            flush();
        } else {
            started = queryMode() == 'M';
        }
    }
    if (!started) {
        throw TarnikCommErr();
    }
    pause_(std::chrono::milliseconds(300));
}

BoardId TarnikRS::queryVersion() {
    const std::uint8_t message[1] = {'V'};
    std::uint8_t reply[25];
    command(message, 1, 25, reply);
    identification.assign(reinterpret_cast<const char*>(reply), 24);
    BoardId id;
    switch (reply[15]) {
    case '1': id.model = 1; break;
    case 'P': id.model = 2; break;
    case 'L': id.model = 3; break;
    case 'M': id.model = 4; break;
    default: id.model = 0; break;
    }
    id.version = static_cast<std::uint16_t>((reply[21] - 0x30) * 10 + (reply[23] - 0x30));
    return id;
}

void TarnikRS::writeBlock(std::uint16_t address, const std::uint8_t* data) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::uint8_t header[4] = {'P', 0x00, static_cast<std::uint8_t>(address & 0xFF),
                                        static_cast<std::uint8_t>(address >> 8)};
        std::uint8_t reply = 0;
        if (exchange(header, 4, 1, &reply) != 1) {
            continue;
        }
        if (reply != ACK) {
            flush();
            continue;
        }
        if (exchange(data, 256, 1, &reply) != 1) {
            continue;
        }
        if (reply == ACK) {
            return;
        }
        flush();
    }
    throw TarnikCommErr();
}

void TarnikRS::download(const Image32K& image, std::uint16_t first, std::uint16_t last) {
    std::uint8_t block[256];
    for (unsigned start = first; start <= last; start += 256) {
        // A block that reaches past the program image sends FFh, as erased memory reads.
        for (unsigned i = 0; i < 256; ++i) {
            block[i] = start + i < IMAGE_SIZE ? image[start + i] : 0xFF;
        }
        writeBlock(static_cast<std::uint16_t>(start), block);
    }
}

char TarnikRS::queryMode() {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::uint8_t message[1] = {'T'};
        std::uint8_t reply = 0;
        if (exchange(message, 1, 1, &reply) == 1) {
            if (reply == 'C' || reply == 'M') {
                return static_cast<char>(reply);
            }
            flush();
        }
    }
    throw TarnikCommErr();
}

void TarnikRS::readState() {
    std::uint8_t code[3];
    readState(code);
}

void TarnikRS::readState(std::uint8_t code[3]) {
    const std::uint8_t message[1] = {'d'};
    std::uint8_t reply[8];
    command(message, 1, 8, reply);
    pc = static_cast<std::uint16_t>(reply[1] + 256 * reply[2]);
    std::copy(reply + 3, reply + 6, code);
    registers[REG_PSW] = reply[6];
}

// A step whose reply is lost or damaged may still have been carried out: stepping again
// would pass a second instruction unseen. The state query, which changes nothing, tells;
// s goes out again only when the board refused the frame (15h) or its PC has not moved
// from an instruction that does not jump to itself.
void TarnikRS::step() {
    const std::uint16_t before = pc;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::uint8_t message[1] = {'s'};
        std::uint8_t reply[7] = {};
        int n = exchange(message, 1, 7, reply);
        if (n == 7 && sumOf(reply, 7) == 0) {
            pc = static_cast<std::uint16_t>(reply[0] + 256 * reply[1]);
            registers[REG_PSW] = reply[5];
            return;
        }
        if (n == 1 && reply[0] == NAK) {
            flush();
            continue;
        }
        if (n > 0) {
            flush();
        }
        std::uint8_t code[3];
        readState(code);
        if (pc != before || jumpsToItself(pc, code)) {
            return;
        }
    }
    throw TarnikCommErr();
}

void TarnikRS::readRegisters() {
    const std::uint8_t message[1] = {'S'};
    std::uint8_t reply[25];
    command(message, 1, 25, reply);
    for (int i = 0; i < 16; ++i) {
        registers[static_cast<std::size_t>(i)] = reply[8 + i];
    }
    int bank = registers[REG_PSW] & 0x18;
    for (int i = 0; i < 8; ++i) {
        ram[static_cast<std::size_t>(bank + i)] = reply[i];
    }
}

void TarnikRS::readRam() {
    const std::uint8_t message[1] = {'I'};
    std::uint8_t reply[129];
    command(message, 1, 129, reply);
    for (int i = 0; i < 128; ++i) {
        ram[static_cast<std::size_t>(i)] = reply[i];
    }
}

void TarnikRS::runTo(std::uint16_t address) {
    const std::uint8_t message[3] = {'a', static_cast<std::uint8_t>(address & 0xFF),
                                     static_cast<std::uint8_t>(address >> 8)};
    std::uint8_t reply = 0;
    exchange(message, 3, 1, &reply); // neither checked nor retried
}

void TarnikRS::runFree() {
    commandAck('R');
}

void TarnikRS::breakRun() {
    commandAck('b');
}

} // namespace tarnik
