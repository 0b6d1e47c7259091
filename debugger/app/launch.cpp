#include "launch.h"

#include "common/texts.h"
#include "debugger/app/console.h"

namespace tarnik {

namespace {

// The words of text in lines of at most width characters, each after the first indented.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t column = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        std::string word = text.substr(start, end == std::string::npos ? end : end - start + 1);
        if (column + word.size() > width && column > indent) {
            while (!out.empty() && out.back() == ' ') {
                out.pop_back();
            }
            out += "\n" + std::string(indent, ' ');
            column = indent;
        }
        out += word;
        column += word.size();
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

bool number(const std::string& text, int& value) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return true;
}

} // namespace

std::string usage() {
    return say("Usage: tarnik [--console] [--sim [--model M] [--monitor V] [--history MB]]\n"
               "              [--port N=PATH]... [--reset-layout] [--lang en|pl] [FILE.hex]\n"
               "       tarnik --disasm [--monitor MODEL:VERSION] FILE.hex [ADDR [COUNT]]\n"
               "\n"
               "Loads FILE.hex, finds the Tarnik board on COM1 to COM4 and then on the USB serial\n"
               "adapters present (/dev/ttyUSB*, /dev/ttyACM*), downloads the program to the "
               "board's\n"
               "monitor and steps through it.\n"
               "\n"
               "  --console       commands from standard input instead of the window, one a "
               "line:\n"
               "                  %1\n"
               "                  (help in the console says what each does)\n"
               "  --sim           a simulated Tarnik board, started inside the debugger, is COM1: "
               "no\n"
               "                  hardware needed. The window shows the board in docks under its\n"
               "                  panes; the console adds %2\n"
               "  --model M       the simulated board: 1 Tarnik (the default), 2 Tarnik-R, 3 "
               "Tarnik-S,\n"
               "                  4 Tarnik-T\n"
               "  --monitor V     its monitor's version: 22 (the default), 23, 24 or 30\n"
               "  --history MB    the most memory the simulated board's past may take, for "
               "stepping\n"
               "                  back (default 64); the oldest is dropped first\n"
               "  --port N=PATH   the device of COM port N (default /dev/ttyS<N-1>), e.g.\n"
               "                  1=/dev/ttyUSB0; with a port named, no USB adapter is searched\n"
               "  --reset-layout  the window's board docks where they first were, not where they "
               "were\n"
               "                  left (View, Default layout, does the same)\n"
               "  --lang en|pl    the language of the texts: English or Polish (default: the "
               "locale's)\n"
               "  --disasm        print the program view of FILE.hex from the hexadecimal address "
               "ADDR\n"
               "                  (default 0000) for COUNT lines (default 22); --monitor 1:22 "
               "shows the\n"
               "                  monitor of that board model and version from 8000H\n"
               "  --help          show this help and exit\n"
               "  --version       show the version and exit\n",
               {wrapped(ConsoleFrontEnd::commandNames(false), 18, 90),
                wrapped(ConsoleFrontEnd::commandNames(true), 18, 90)});
}

Launch readLaunch(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Launch launch;
    if (!arguments.empty() && arguments[0] == "--disasm") {
        launch.action = Launch::Action::Disasm;
        launch.disasmArguments.assign(arguments.begin() + 1, arguments.end());
        return launch;
    }
    bool console = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool hasValue = i + 1 < arguments.size();
        if (a == "--help" || a == "--version") {
            launch.action = a == "--help" ? Launch::Action::Help : Launch::Action::Version;
            return launch;
        }
        if (a == "--console") {
            console = true;
        } else if (a == "--sim") {
            launch.simulate = true;
        } else if (a == "--reset-layout") {
            launch.resetLayout = true;
        } else if ((a == "--model" || a == "--monitor") && hasValue &&
                   number(arguments[i + 1], a == "--model" ? launch.model : launch.version)) {
            ++i;
        } else if (a == "--history") {
            if (!hasValue || !number(arguments[i + 1], launch.historyMb) || launch.historyMb < 1 ||
                launch.historyMb > 4096) {
                launch.action = Launch::Action::Refused;
                launch.problem = say("--history wants the megabytes the simulated board's past "
                                     "may take, 1 to 4096");
                return launch;
            }
            ++i;
        } else if (a == "--port") {
            if (!hasValue || !launch.ports.parse(arguments[i + 1])) {
                launch.action = Launch::Action::Refused;
                launch.problem = say("--port wants N=PATH with N from 1 to 32");
                return launch;
            }
            ++i;
        } else if (a == "--lang") {
            if (!hasValue || !languageNamed(arguments[i + 1])) {
                launch.action = Launch::Action::Refused;
                launch.problem = say("--lang wants en or pl");
                return launch;
            }
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            launch.action = Launch::Action::Refused;
            launch.problem = say("bad argument %1", {a});
            return launch;
        } else if (launch.file.empty()) {
            launch.file = a;
        }
    }
    launch.action = console ? Launch::Action::Console : Launch::Action::Window;
    return launch;
}

} // namespace tarnik
