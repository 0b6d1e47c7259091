#include "command_line.h"

#include <cstring>

namespace tasm {

const char* const USAGE =
    "Usage: tarnikasm [--gui] [--diagnostics=gnu] [FILE]\n"
    "Assembles the 8051 source FILE into FILE.hex (Intel HEX) and FILE.lst (listing),\n"
    "written beside it, and prints the report: every faulty line with its message, and the\n"
    "totals. The HEX file receives the program only when no error was found.\n"
    "\n"
    "  --gui       show the report in a window; without FILE an open dialog asks for one\n"
    "  --diagnostics=gnu\n"
    "              also print each diagnostic on standard error as editors read them:\n"
    "              FILE:LINE: error: TEXT [N] (or warning:), LINE the line of FILE\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found, 2 the run could not start.\n";

CommandLine readCommandLine(int argc, char** argv) {
    CommandLine c;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool option = !optionsEnded && arg[0] == '-' && arg[1] != '\0';
        if (option && std::strcmp(arg, "--help") == 0) {
            c.action = CommandLine::Action::Help;
            return c;
        }
        if (option && std::strcmp(arg, "--version") == 0) {
            c.action = CommandLine::Action::Version;
            return c;
        }
        if (option && std::strcmp(arg, "--gui") == 0) {
            c.gui = true;
        } else if (option && std::strcmp(arg, "--diagnostics=gnu") == 0) {
            c.gnuDiagnostics = true;
        } else if (option && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (option) {
            c.action = CommandLine::Action::Refused;
            c.refused = arg;
            return c;
        } else if (c.file == nullptr) {
            c.file = arg;
        }
    }
    return c;
}

} // namespace tasm
