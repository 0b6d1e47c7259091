// The PC side of the link to the board's monitor: framed commands with check bytes, retries,
// the search of the COM ports, and the copies of the board's RAM, registers and PC.
#pragma once

#include "debugger/image/program_image.h"
#include "debugger/link/rs232.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnik {

// A failed exchange: the board did not answer correctly after its attempts.
class TarnikCommErr : public std::runtime_error {
public:
    TarnikCommErr() : std::runtime_error("no communication with the board") {}
};

struct BoardId {
    std::uint16_t model = 0;   // 0 unknown, 1 Tarnik, 2 Tarnik-R, 3 Tarnik-S, 4 Tarnik-T
    std::uint16_t version = 0; // 22 for monitor 2.2
};

// The sixteen register copies, in the order of the S reply.
enum RegisterCopy : int {
    REG_SP,
    REG_DPL,
    REG_DPH,
    REG_PCON,
    REG_TCON,
    REG_TMOD,
    REG_TL0,
    REG_TH0,
    REG_P1,
    REG_P2,
    REG_IE,
    REG_P3,
    REG_IP,
    REG_PSW,
    REG_ACC,
    REG_B,
};

// One port the last search for the board tried, and why the board was not there.
struct PortTried {
    int port = 0;
    std::string path;
    std::string problem; // empty where the board answered
};

class TarnikRS : public RS232 {
public:
    using Pause = std::function<void(std::chrono::milliseconds)>;

    explicit TarnikRS(PortMap ports = {}, Pause pause = {}, InProcessLine* line = nullptr);

    bool openAt(int port);
    bool ping();
    int findBoard(int portMask);
    void quitToMonitor();
    BoardId queryVersion();
    void writeBlock(std::uint16_t address, const std::uint8_t* data);
    void download(const Image32K& image, std::uint16_t first, std::uint16_t last);
    void startStepping();
    char queryMode();
    void readState();
    void step();
    void readRegisters();
    void readRam();
    void runTo(std::uint16_t address);
    void runFree();
    // The break frame b: a program running free or towards an address is held again.
    void breakRun();

    // This project's monitor adds commands to the protocol (monitor_extras.cpp). Asked once:
    // a monitor that does not know them answers 15h or nothing, and that is no failure.
    struct Extras {
        bool known = false;
        int breakpoints = 0; // how many a run takes
    };
    Extras queryExtras();
    // The breakpoints of the next runs (B); false when the monitor refused them.
    bool setBreakpoints(const std::vector<std::uint16_t>& addresses);
    // A run to the target (NO_TARGET: none) that stops at the breakpoints too (G); traced:
    // every instruction compared, no traps planted. Like runTo, only the acknowledgement is
    // read: the completion byte comes when the run stops, 06h at the target, 30h + n at
    // breakpoint n.
    static constexpr std::uint16_t NO_TARGET = 0xFFFF;
    void runToSlots(std::uint16_t target, bool traced);
    // A byte of internal RAM (below 80h) or an SFR, as the program sees it (W); the PC (J).
    // false when the monitor refused the address.
    bool writeData(std::uint8_t address, std::uint8_t value);
    void setPc(std::uint16_t address);
    // External data as MOVX reads it (X), 1 to 256 bytes.
    std::vector<std::uint8_t> readExternal(std::uint16_t address, int count);

    int lastFoundPort() const { return lastFoundPort_; }
    // The ports of the last search, in the order they were tried.
    const std::vector<PortTried>& portsTried() const { return portsTried_; }
    // The device of an open port, or of COMn.
    std::string portPath(int port) const { return ports().path(port); }
    // The identification text of the last V reply, as the monitor stores it.
    std::string identification;
    std::array<std::uint8_t, 128> ram{};
    std::array<std::uint8_t, 16> registers{};
    std::uint16_t pc = 0;

private:
    int exchange(const std::uint8_t* message, int n, int replyLength, std::uint8_t* reply);
    void command(const std::uint8_t* message, int n, int replyLength, std::uint8_t* reply);
    void commandAck(std::uint8_t c);
    void flush();
    void readState(std::uint8_t code[3]); // also answers the three code bytes at PC
    // A command answered 06h, or 15h when the monitor refuses it: false then.
    bool commandAckOrRefused(const std::uint8_t* message, int n);

    Pause pause_;
    int lastFoundPort_ = 0;
    std::vector<PortTried> portsTried_;
};

} // namespace tarnik
