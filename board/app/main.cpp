// tarnik-board: the simulated Tarnik board, served on a pseudo-terminal; or its 8051 core
// traced instruction by instruction.
#include "board/core51/hex_image.h"
#include "board/core51/trace.h"
#include "board/hardware/io_text.h"
#include "board/host/board_thread.h"
#include "board/host/input_lines.h"
#include "common/display.h"
#include "common/guarded_main.h"
#include "common/program_files.h"
#include "common/texts.h"
#include "common/version.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string usage() {
    return tarnik::say(
        "Usage: tarnik-board [--model 1|2|3|4] [--monitor 22|23|24|30] [--link PATH]\n"
        "                    [--speed real|max] [--load FILE.hex] [--run] [--lcd] [--io]\n"
        "                    [--dac FILE.csv] [--gui] [--faults drop=P,corrupt=P] [--seed N]\n"
        "                    [--lang en|pl]\n"
        "       tarnik-board --trace N FILE.hex\n"
        "\n"
        "Serves a simulated Tarnik board on a pseudo-terminal: an 8051 at 11.0592 MHz with its\n"
        "monitor in EPROM, 32 KB of RAM, a 2 x 16 LCD, 16 keys, an 8255 with a stepper motor, an\n"
        "8-digit 7-segment display and A/D and D/A converters. The first line of output is the\n"
        "path of the board's serial line; connect the debugger with tarnik --port 1=PATH. It\n"
        "serves until standard input ends or it is interrupted.\n"
        "\n"
        "  --model M      1 Tarnik (the default), 2 Tarnik-R, 3 Tarnik-S, 4 Tarnik-T\n"
        "  --monitor V    the monitor's version: 22 (the default), 23, 24 or 30\n"
        "  --link PATH    PATH becomes a symbolic link to the serial line\n"
        "  --speed S      real: 921,600 machine cycles a second (the default); max: as fast as\n"
        "                 the PC goes, for programs that run long (a timer's seconds, a\n"
        "                 long count) with --load and --run; while the debugger talks to the\n"
        "                 board, it keeps to real time so that the monitor understands it\n"
        "  --load FILE    puts the program into the RAM, as a download does\n"
        "  --run          starts the program, as command R does\n"
        "  --lcd          prints LCD \"<line 1>\" \"<line 2>\" whenever the display changes\n"
        "  --io           prints 7SEG \"<8 digits>\", PPI A=.. B=.. C=.. (the 8255's pins) and\n"
        "                 DAC HH whenever what they show changes\n"
        "  --dac FILE     writes every change of the D/A converter to FILE as microseconds,value\n"
        "  --gui          shows the board in a window: its LCD, keys, LEDs, reset key, 7-segment\n"
        "                 display, 8255 pins and switches, stepper motor, scope and knobs\n"
        "  --faults F     loses (drop) or damages one bit of (corrupt) each reply with chance P\n"
        "  --seed N       makes the faults repeatable\n"
        "  --lang L       the language of the messages and the window: en or pl (default: the\n"
        "                 locale's)\n"
        "  --trace N FILE runs FILE.hex from 0000H for N instructions and prints the state after\n"
        "                 each: PC=XXXX A=XX B=XX PSW=XX SP=XX DPTR=XXXX R0..R7=XX...XX\n"
        "                 IRAM=XXXXXXXX CYC=n (IRAM the CRC-32 of internal RAM 00H-7FH)\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Standard input, one command a line: reset (the reset key), key K (key K pressed for\n"
        "100 ms), press K, release K (K is 0-9, A-D, ENT or ESC), adc N V (knob N, 0-6, turned\n"
        "to V, 0-255), pin P L (the switch on pin P, PA0-PC7, set to L, 0 or 1).\n"
        "Exit status: 0 when the board was served, 2 when it could not start.\n");
}

board::BoardThread* activeBoard = nullptr;

void onSignal(int) {
    if (activeBoard != nullptr) {
        activeBoard->stop(); // a write to a pipe: safe in a handler
    }
}

bool number(const std::string& text, long min, long max, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= min && value <= max;
}

int trace(const std::vector<std::string>& args) {
    long count = 0;
    if (args.size() != 3 || !number(args[1], 0, 1000000000, count)) {
        std::cerr << "tarnik-board: " << tarnik::say("--trace wants N FILE.hex") << "\n" << usage();
        return 2;
    }
    static std::array<std::uint8_t, 65536> code{};
    code.fill(0xFF);
    std::string problem = core51::loadHexImage(args[2], code);
    if (!problem.empty()) {
        std::cerr << "tarnik-board: " << problem << "\n";
        return 2;
    }
    core51::Board51 board;
    core51::Cpu51 cpu(code.data(), board);
    for (long i = 0; i < count; ++i) {
        cpu.step();
        if (std::printf("%s\n", core51::traceLine(cpu).c_str()) < 0) {
            break;
        }
    }
    // A trace that did not reach its file (a full disk, a closed pipe) is no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::cerr << "tarnik-board: "
                  << tarnik::say("cannot write the trace: %1", {std::strerror(errno)}) << "\n";
        return 2;
    }
    return 0;
}

// Starts the program as command R does: the monitor gets the frame, and its acknowledgement
// goes nowhere, so that no stray byte waits on the line for a debugger.
void startProgram(board::TarnikBoard& board) {
    auto line = board.byteSent;
    board.byteSent = nullptr;
    board.runUntil(board.cycles() + board::CYCLES_PER_SECOND / 20); // the monitor starts
    board.receiveByte('R');
    board.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
    board.runUntil(board.cycles() + board::CYCLES_PER_SECOND / 100);
    board.byteSent = line;
}

// A line of standard input: a command for the board.
void command(board::TarnikBoard& board, const std::string& line) {
    std::string word;
    std::string argument;
    std::size_t space = line.find(' ');
    word = line.substr(0, space);
    if (space != std::string::npos) {
        argument = line.substr(line.find_first_not_of(' ', space) == std::string::npos
                                   ? line.size()
                                   : line.find_first_not_of(' ', space));
    }
    std::optional<board::Key> key = board::Key::named(argument);
    if (word == "adc" || word == "pin") {
        int which = 0;
        int bit = 0;
        std::uint8_t value = 0;
        bool high = false;
        std::string problem = word == "adc" ? board::parseKnobSetting(argument, which, value)
                                            : board::parsePinSetting(argument, which, bit, high);
        if (!problem.empty()) {
            std::cerr << "tarnik-board: " << problem << "\n";
        } else if (word == "adc") {
            board.setKnob(which, value);
        } else {
            board.setPinSwitch(which, bit, high);
        }
    } else if (word == "reset" && argument.empty()) {
        board.pressResetKey();
    } else if ((word == "key" || word == "press" || word == "release") && key) {
        if (word == "key") {
            board.tapKey(*key, board::CYCLES_PER_SECOND / 10);
        } else if (word == "press") {
            board.pressKey(*key);
        } else {
            board.releaseKey(*key);
        }
    } else if (!word.empty()) {
        std::cerr << "tarnik-board: "
                  << tarnik::say("unknown command: %1 (reset, key K, press K, release K, adc N V, "
                                 "pin P L)",
                                 {board::printable(line)})
                  << "\n";
    }
}

// The program that --load puts into the RAM.
std::array<std::uint8_t, 65536> program{};

// Loads the board panel from its module (beside the program, or where it is installed) and
// runs it until the window closes or the board stops.
int runPanel(int argc, char** argv, board::BoardThread& boardThread, const std::string& title) {
    std::string module = tarnik_common::programFile("tarnik-board-panel.so");
    if (module.empty()) {
        std::cerr << "tarnik-board: "
                  << tarnik::say("cannot load the board panel: tarnik-board-panel.so is missing "
                                 "beside this program")
                  << "\n";
        return 2;
    }
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::cerr << "tarnik-board: " << tarnik::say("cannot load the board panel: %1", {dlerror()})
                  << "\n";
        return 2;
    }
    using Entry = int (*)(int, char**, board::BoardThread*, const char*);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "tarnikBoardPanelMain"));
    if (entry == nullptr) {
        std::cerr << "tarnik-board: " << tarnik::say("%1 holds no board panel", {module}) << "\n";
        return 2;
    }
    return entry(argc, argv, &boardThread, title.c_str());
}

int serve(int argc, char** argv, const std::vector<std::string>& args) {
    long model = 1;
    long version = 22;
    std::string link;
    std::string load;
    bool run = false;
    bool lcd = false;
    bool io = false;
    std::string dacFile;
    bool gui = false;
    board::ServerOptions options;
    static const std::set<std::string> valued = {"--model", "--monitor", "--link",   "--speed",
                                                 "--load",  "--dac",     "--faults", "--seed"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        std::string value = hasValue ? args[i + 1] : "";
        long seed = 0;
        if (a == "--model" && hasValue && number(value, 1, 4, model)) {
            ++i;
        } else if (a == "--monitor" && hasValue && number(value, 0, 99, version)) {
            ++i;
        } else if (a == "--link" && hasValue) {
            link = value;
            ++i;
        } else if (a == "--speed" && hasValue && (value == "real" || value == "max")) {
            options.realTime = value == "real";
            ++i;
        } else if (a == "--load" && hasValue) {
            load = value;
            ++i;
        } else if (a == "--run") {
            run = true;
        } else if (a == "--lcd") {
            lcd = true;
        } else if (a == "--io") {
            io = true;
        } else if (a == "--dac" && hasValue) {
            dacFile = value;
            ++i;
        } else if (a == "--gui") {
            gui = true;
        } else if (a == "--faults" && hasValue && options.faults.parse(value)) {
            ++i;
        } else if (a == "--seed" && hasValue && number(value, 0, 4294967295L, seed)) {
            options.seed = static_cast<std::uint32_t>(seed);
            ++i;
        } else if (!hasValue && valued.count(a) != 0) {
            std::cerr << "tarnik-board: " << tarnik::say("%1 wants a value", {a}) << "\n"
                      << usage();
            return 2;
        } else {
            std::string given = a + (hasValue && a[0] == '-' ? " " + value : "");
            std::cerr << "tarnik-board: "
                      << (hasValue || a[0] != '-' ? tarnik::say("bad argument %1", {given}) : given)
                      << "\n"
                      << usage();
            return 2;
        }
    }
    if (gui) {
        std::string problem = tarnik_common::displayProblem();
        if (!problem.empty()) {
            std::cerr << "tarnik-board: "
                      << tarnik::say("%1: the window needs one; without --gui the board is served "
                                     "all the same",
                                     {problem})
                      << "\n";
            return 2;
        }
    }
    board::Eprom eprom{};
    if (!board::monitorEprom(static_cast<int>(model), static_cast<int>(version), eprom)) {
        std::cerr << "tarnik-board: "
                  << tarnik::say("there is no monitor %1.%2 for the %3 board",
                                 {std::to_string(version / 10), std::to_string(version % 10),
                                  board::modelName(static_cast<int>(model))})
                  << "\n";
        return 2;
    }
    std::ofstream dacOut;
    if (!dacFile.empty()) {
        dacOut.open(dacFile);
        if (!dacOut) {
            std::cerr << "tarnik-board: "
                      << tarnik::say("cannot write %1: %2", {dacFile, std::strerror(errno)})
                      << "\n";
            return 2;
        }
        dacOut << "microseconds,value\n";
    }
    std::function<void(board::TarnikBoard&)> setupLoad;
    if (!load.empty()) {
        program.fill(0xFF);
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string problem = core51::loadHexImage(load, program, &first, &last);
        if (problem.empty() && first <= last && last >= board::MONITOR_PAGE) {
            problem = last >= 0x8000
                          ? tarnik::say("%1: the program reaches %2H, where the monitor's EPROM "
                                        "is (8000H-FFFFH)",
                                        {load, tarnik::hex4(last)})
                          : tarnik::say("%1: the program reaches %2H, in the monitor's own RAM "
                                        "(7F00H-7FFFH)",
                                        {load, tarnik::hex4(last)});
        }
        if (!problem.empty()) {
            std::cerr << "tarnik-board: " << problem << "\n";
            return 2;
        }
        if (first <= last) {
            setupLoad = [first, last](board::TarnikBoard& b) {
                b.loadRam(static_cast<std::uint16_t>(first), program.data() + first,
                          last - first + 1);
            };
        }
    }
    // The board's thread watches standard input and prints the display; this one waits, or
    // runs the panel.
    board::InputLines input;
    std::string lastShown;
    board::IoWatch ioWatch;
    auto setup = [&input, &lastShown, &ioWatch, &dacOut, lcd, io, run](board::BoardServer& server,
                                                                       board::TarnikBoard& b) {
        // A program that does something the LCD takes but that is most likely a mistake on this
        // board hears of it once, whatever else is printed.
        server.changed = [hinted = std::uint8_t{0},
                          chained = server.changed](const board::TarnikBoard& t) mutable {
            if (chained) {
                chained(t);
            }
            for (std::uint8_t fresh = t.lcd().hints() & ~hinted; fresh != 0; fresh &= fresh - 1) {
                std::cout << board::lcdHintText(static_cast<board::LcdHint>(fresh & -fresh))
                          << std::endl;
            }
            hinted = t.lcd().hints();
        };
        if (lcd) {
            server.changed = [&lastShown, chained = server.changed](const board::TarnikBoard& t) {
                chained(t);
                std::string shown =
                    "LCD \"" + t.lcd().shownText(0) + "\" \"" + t.lcd().shownText(1) + "\"";
                if (shown != lastShown) {
                    lastShown = shown;
                    std::cout << shown << std::endl;
                }
            };
        }
        if (io) {
            server.changed = [&ioWatch, chained = server.changed](const board::TarnikBoard& t) {
                chained(t);
                for (const std::string& line : ioWatch.look(board::ioLines(t))) {
                    std::cout << line << std::endl;
                }
            };
        }
        if (dacOut.is_open()) {
            b.dacWritten = [&dacOut, last = b.dac().value()](std::uint8_t value,
                                                             std::uint64_t cycle) mutable {
                if (value != last) {
                    last = value;
                    dacOut << cycle * 1000000 / board::CYCLES_PER_SECOND << ','
                           << static_cast<int>(value) << '\n';
                }
            };
        }
        server.watch(STDIN_FILENO, [&server, &b, &input] {
            char buffer[256];
            ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                server.stop(); // standard input has ended
                return;
            }
            for (const board::InputLines::Line& line :
                 input.feed(std::string_view(buffer, static_cast<std::size_t>(n)))) {
                if (line.tooLong) {
                    std::cerr << "tarnik-board: "
                              << tarnik::say("a line of more than %1 characters, no command: "
                                             "ignored (%2)",
                                             {std::to_string(board::InputLines::LONGEST),
                                              board::printable(line.text)})
                              << "\n";
                } else {
                    command(b, line.text);
                }
            }
        });
        if (run) {
            startProgram(b);
        }
    };
    board::BoardThread boardThread(eprom, options);
    if (!link.empty()) {
        boardThread.line().linkAs(link);
    }
    // Whoever reads the path may stop the board at once: the signals wait until this thread
    // can take them (the board's thread, started meanwhile, never does).
    sigset_t stopping;
    sigemptyset(&stopping);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&stopping, signal);
    }
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::cout << boardThread.linePath() << std::endl;
    boardThread.start([&setup, &setupLoad](board::BoardServer& server, board::TarnikBoard& b) {
        if (setupLoad) {
            setupLoad(b);
        }
        setup(server, b);
    });
    activeBoard = &boardThread;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr); // its terminal closed: the link goes too
    pthread_sigmask(SIG_UNBLOCK, &stopping, nullptr);
    int status = 0;
    if (gui) {
        std::string title = tarnik::say(
            "%1, monitor %2", {board::modelName(static_cast<int>(model)),
                               std::to_string(version / 10) + "." + std::to_string(version % 10)});
        status = runPanel(argc, argv, boardThread, title);
        boardThread.stop();
    }
    boardThread.join();
    activeBoard = nullptr;
    return status;
}

int runProgram(int argc, char** argv) {
    tarnik::setLanguage(tarnik::languageOfCommandLine(argc, argv));
    std::vector<std::string> args(argv + 1, argv + argc);
    // The language is chosen: --lang goes with any of the forms below.
    if (!tarnik::takeLanguageOption(args)) {
        std::cerr << "tarnik-board: " << tarnik::say("--lang wants en or pl") << "\n" << usage();
        return 2;
    }
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "tarnik-board (Tarnik) " << tarnik_common::VERSION << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "--trace") {
        return trace(args);
    }
    return serve(argc, argv, args);
}

} // namespace

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnik-board", [&] { return runProgram(argc, argv); });
}
