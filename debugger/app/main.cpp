// tarnik: the board debugger.
#include "debugger/app/WMain.h"
#include "debugger/app/console.h"
#include "debugger/app/disasm_command.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "Usage: tarnik [--console] [--sim [--model M] [--version V]] [--port N=PATH]... [FILE.hex]\n"
    "       tarnik --disasm [--monitor MODEL:VERSION] FILE.hex [ADDR [COUNT]]\n"
    "\n"
    "Loads FILE.hex, finds the Tarnik board on COM1 to COM4, downloads the program to the\n"
    "board's monitor and steps through it.\n"
    "\n"
    "  --console       commands from standard input instead of the window: open FILE, reset,\n"
    "                  step, over, tover, next, run, wait, show, sleep MS, help, about, quit\n"
    "  --sim           a simulated Tarnik board, started inside the debugger, is COM1: no\n"
    "                  hardware needed. The window shows the board beside it; the console\n"
    "                  adds key K, press K, release K (K: 0-9, A-D, ENT, ESC), boardreset\n"
    "                  and lcd\n"
    "  --model M       the simulated board: 1 Tarnik (the default), 2 Tarnik-R, 3 Tarnik-S,\n"
    "                  4 Tarnik-T\n"
    "  --version V     its monitor's version: 22 (the default), 23, 24 or 30\n"
    "  --port N=PATH   the device of COM port N (default /dev/ttyS<N-1>), e.g. 1=/dev/ttyUSB0\n"
    "  --disasm        print the program view of FILE.hex from the hexadecimal address ADDR\n"
    "                  (default 0000) for COUNT lines (default 22); --monitor 1:22 shows the\n"
    "                  monitor of that board model and version from 8000H\n"
    "  --help          show this help and exit\n";

int runProgram(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments[0] == "--disasm") {
        arguments.erase(arguments.begin());
        return tarnik::runDisasmCommand(arguments, std::cout, std::cerr);
    }
    bool console = false;
    bool simulate = false;
    int model = 1;
    int version = 22;
    tarnik::PortMap ports;
    std::string file;
    auto number = [](const std::string& text, int& value) {
        if (text.empty() || text.size() > 2 ||
            text.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        value = std::stoi(text);
        return true;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (a == "--help") {
            std::cout << usage;
            return 0;
        }
        if (a == "--console") {
            console = true;
        } else if (a == "--sim") {
            simulate = true;
        } else if ((a == "--model" || a == "--version") && hasValue &&
                   number(arguments[i + 1], a == "--model" ? model : version)) {
            ++i;
        } else if (a == "--port") {
            if (!hasValue || !ports.parse(arguments[i + 1])) {
                std::cerr << "tarnik: --port wants N=PATH with N from 1 to 32\n" << usage;
                return 2;
            }
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "tarnik: bad argument " << a << "\n" << usage;
            return 2;
        } else if (file.empty()) {
            file = a; // further files are ignored
        }
    }
    std::unique_ptr<board::BoardThread> simulated;
    std::string boardTitle;
    if (simulate) {
        board::Eprom eprom{};
        if (!board::monitorEprom(model, version, eprom)) {
            std::cerr << "tarnik: there is no simulated board " << model << " with monitor "
                      << version / 10 << "." << version % 10 << "\n";
            return 2;
        }
        simulated = std::make_unique<board::BoardThread>(eprom, board::ServerOptions{});
        simulated->start();
        ports.set(1, simulated->linePath());
        boardTitle = std::string(board::modelName(model)) + ", monitor " +
                     std::to_string(version / 10) + "." + std::to_string(version % 10);
    }
    tarnik::TarnikRS link(ports);
    if (console) {
        tarnik::ConsoleFrontEnd frontEnd(link, std::cin, std::cout, simulated.get());
        return frontEnd.run(file);
    }
    return tarnik::runMainWindow(argc, argv, link, file, simulated.get(), boardTitle);
}

} // namespace

// The last guard: nothing leaves the program as an abort.
int main(int argc, char** argv) {
    try {
        return runProgram(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "tarnik: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "tarnik: an unexpected failure\n";
    }
    return 2;
}
