#include "console.h"

#include "board/hardware/io_text.h"
#include "debugger/app/help_text.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace tarnik {

ConsoleFrontEnd::ConsoleFrontEnd(TarnikRS& link, std::ostream& out, board::BoardAccess* simulated)
    : out_(out), core_(link, *this), simulated_(simulated), link_(link) {
    if (simulated_ != nullptr) {
        core_.setSearchedPorts(0x01); // the simulated board is COM1, and only COM1
        core_.setSimulatedBoard(simulated_);
    }
}

void ConsoleFrontEnd::boardIdentified(int port, const std::string& identification) {
    out_ << "Board: " << identification << " on COM" << port << " (" << link_.portPath(port)
         << ")\n";
}

bool ConsoleFrontEnd::commandRunTo(const std::string& argument) {
    std::optional<Place> place = parsePlace("runto", argument);
    if (!place) {
        return false;
    }
    if (place->address) {
        core_.runTo(*place->address);
        return true;
    }
    if (!core_.runToLine(place->line)) {
        out_ << "runto: line " << place->line << " has no instruction\n";
        return false;
    }
    return true;
}

std::optional<board::Key> ConsoleFrontEnd::keyNamed(const char* command,
                                                    const std::string& argument) {
    std::optional<board::Key> key = board::Key::named(argument);
    if (!key) {
        out_ << command << ": which key? (0-9, A-D, ENT or ESC)\n";
    }
    return key;
}

bool ConsoleFrontEnd::commandKey(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed("key", argument)) {
        simulated_->typeKey(*key);
    }
    return false;
}

bool ConsoleFrontEnd::commandPress(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed("press", argument)) {
        simulated_->pressKey(*key);
    }
    return false;
}

bool ConsoleFrontEnd::commandRelease(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed("release", argument)) {
        simulated_->releaseKey(*key);
    }
    return false;
}

bool ConsoleFrontEnd::commandBoardReset(const std::string&) {
    simulated_->pressResetKey();
    return false;
}

bool ConsoleFrontEnd::commandLcd(const std::string&) {
    board::BoardView view = simulated_->view();
    out_ << "LCD \"" << view.text[0] << "\" \"" << view.text[1] << "\"\n";
    return false;
}

bool ConsoleFrontEnd::commandAdc(const std::string& argument) {
    int knob = 0;
    std::uint8_t value = 0;
    std::string problem = board::parseKnobSetting(argument, knob, value);
    if (problem.empty()) {
        simulated_->setKnob(knob, value);
    } else {
        out_ << problem << "\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandPin(const std::string& argument) {
    int port = 0;
    int bit = 0;
    bool high = false;
    std::string problem = board::parsePinSetting(argument, port, bit, high);
    if (problem.empty()) {
        simulated_->setPinSwitch(port, bit, high);
    } else {
        out_ << problem << "\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandIo(const std::string&) {
    board::IoLines lines = board::ioLines(simulated_->view());
    out_ << lines.display << "\n" << lines.ppi << "\n" << lines.dac << "\n";
    return false;
}

void ConsoleFrontEnd::showNote(const std::string& text) {
    notes_.push_back(text);
    out_ << "Note: " << text << "\n";
}

void ConsoleFrontEnd::showMessage(const std::string& text, const std::string& caption) {
    messages_.push_back(caption + "|" + text);
    out_ << "[" << caption << "]\n" << text;
    if (text.empty() || text.back() != '\n') {
        out_ << "\n";
    }
}

std::optional<std::string> ConsoleFrontEnd::chooseHexFile() {
    if (openArgument_.empty()) {
        return std::nullopt;
    }
    return openArgument_;
}

void ConsoleFrontEnd::showAbout() {
    out_ << ABOUT_TITLE << "\n"
         << ABOUT_VERSION << "\n"
         << ABOUT_COPYRIGHT << "\n"
         << ABOUT_WEB << "\n";
}

// A * follows every value that changed since the state shown before.
void ConsoleFrontEnd::printList(const char* title, const ListContents& list, bool ramRows) {
    out_ << title << (viewsEnabled_ ? "" : " (greyed)") << "\n";
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const std::string& text = list.items[i];
        std::uint8_t changed = i < list.changed.size() ? list.changed[i] : 0;
        std::string item;
        if (ramRows) {
            // "08: 00 01 ...": byte n ends at column 6 + 3n.
            for (std::size_t c = 0; c < text.size(); ++c) {
                item += text[c];
                std::size_t n = (c - 5) / 3;
                if (c >= 5 && (c - 5) % 3 == 0 && n < 8 && ((changed >> n) & 1) != 0) {
                    item += '*';
                }
            }
        } else {
            item = changed != 0 ? text + "*" : text;
        }
        out_ << (static_cast<int>(i) == list.selected ? "* " : "  ") << item << "\n";
    }
}

void ConsoleFrontEnd::printSource() {
    if (source_.items.empty()) {
        out_ << "Source: none (no listing beside the HEX file that matches it)\n";
        return;
    }
    out_ << "Source:" << (sourceWhere_.empty() ? "" : " " + sourceWhere_) << "\n";
    for (std::size_t i = 0; i < source_.items.size(); ++i) {
        auto row = static_cast<int>(i);
        out_ << (row == source_.selected ? "* "
                 : row == source_.marked ? "> "
                                         : "  ")
             << source_.items[i] << "\n";
    }
}

void ConsoleFrontEnd::printViews() {
    out_ << "State: " << stateName(core_.state()) << "\n";
    printList("Program:", program_);
    printList("RAM:", ram_, true);
    auto mark = [this](const char* name) { return registers_.changed.count(name) ? "*" : ""; };
    out_ << "SFR:" << (viewsEnabled_ ? "" : " (greyed)") << "\n";
    for (const auto& row : sfrGrid) {
        for (const char* name : row) {
            out_ << "  " << name << "=" << registers_[name] << mark(name);
        }
        out_ << "\n";
    }
    out_ << "PSW:";
    for (const char* bit : pswBits) {
        out_ << " " << bit << "=" << registers_[bit] << mark(bit);
    }
    out_ << "\n";
    printList("Stack:", stack_);
    out_ << "Status: " << core_.statusText() << "\n";
}

// Every command of the console: what help lists, what the dispatch runs.
const ConsoleFrontEnd::Command ConsoleFrontEnd::COMMANDS[] = {
    {"open", "FILE", "load FILE.hex, find the board and download the program", Command::Always,
     &ConsoleFrontEnd::commandOpen},
    {"reset", "", "load the program again (read anew if assembled again), start over",
     Command::Loaded, &ConsoleFrontEnd::commandReset},
    {"step", "", "one instruction, into subroutines too (Step, Ctrl+F7)", Command::Tracing,
     &ConsoleFrontEnd::commandStep},
    {"over", "", "over an LCALL or ACALL: the subroutine runs at full speed (F8)", Command::Tracing,
     &ConsoleFrontEnd::commandOver},
    {"tover", "", "over calls of the monitor's routines only (F7)", Command::Tracing,
     &ConsoleFrontEnd::commandTover},
    {"next", "", "run to the line after this one, over a whole loop (Next line, Shift+F7)",
     Command::Tracing, &ConsoleFrontEnd::commandNext},
    {"runto", "ADDR|:N", "run to the hexadecimal address, or to line N of the source (F4)",
     Command::Tracing, &ConsoleFrontEnd::commandRunTo},
    {"run", "", "run freely (Run, F9)", Command::Tracing, &ConsoleFrontEnd::commandRun},
    {"stop", "", "hold a program that runs (Stop, Esc)", Command::Running,
     &ConsoleFrontEnd::commandStop},
    {"wait", "", "look whether a run to a line has ended (the window looks every 200 ms)",
     Command::Always, &ConsoleFrontEnd::commandWait},
    {"break", "ADDR|:N", "set a breakpoint at the address, or on line N (or the next code)",
     Command::Always, &ConsoleFrontEnd::commandBreak},
    {"delete", "ADDR|:N|all", "delete a breakpoint, or all of them", Command::Always,
     &ConsoleFrontEnd::commandDelete},
    {"breaks", "", "list the breakpoints", Command::Always, &ConsoleFrontEnd::commandBreaks},
    {"set", "NAME VALUE", "change A, B, R0-R7, DPTR, SP, PC, PSW, a flag, an SFR or a RAM byte",
     Command::Tracing, &ConsoleFrontEnd::commandSet},
    {"xram", "ADDR [COUNT]", "print external data from the hexadecimal address (64 bytes)",
     Command::Tracing, &ConsoleFrontEnd::commandXram},
    {"show", "", "print the panels again", Command::Always, &ConsoleFrontEnd::commandShow},
    {"source", "", "print your lines round the current one (marked *)", Command::Always,
     &ConsoleFrontEnd::commandSource},
    {"sleep", "MS", "wait MS milliseconds while the program runs on", Command::Always,
     &ConsoleFrontEnd::commandSleep},
    {"help", "", "this list", Command::Always, &ConsoleFrontEnd::commandHelp},
    {"about", "", "the version", Command::Always, &ConsoleFrontEnd::commandAbout},
    {"quit", "", "end the session", Command::Always, &ConsoleFrontEnd::commandQuit},
    {"key", "K", "press key K for 100 ms (K: 0-9, A-D, ENT, ESC)", Command::Board,
     &ConsoleFrontEnd::commandKey},
    {"press", "K", "hold key K down", Command::Board, &ConsoleFrontEnd::commandPress},
    {"release", "K", "let key K go", Command::Board, &ConsoleFrontEnd::commandRelease},
    {"boardreset", "", "press the board's reset key", Command::Board,
     &ConsoleFrontEnd::commandBoardReset},
    {"lcd", "", "print the board's LCD", Command::Board, &ConsoleFrontEnd::commandLcd},
    {"adc", "N V", "turn knob N (0-6) of the A/D converter to V (0-255)", Command::Board,
     &ConsoleFrontEnd::commandAdc},
    {"pin", "P L", "set the switch on pin P of the 8255 (PA0-PC7) to L (0 or 1)", Command::Board,
     &ConsoleFrontEnd::commandPin},
    {"io", "", "print the 7-segment display, the 8255's pins and the D/A converter", Command::Board,
     &ConsoleFrontEnd::commandIo},
    {"cycles", "[reset]", "the stopwatch: the program's own machine cycles and microseconds",
     Command::Board, &ConsoleFrontEnd::commandCycles},
};

std::string ConsoleFrontEnd::commandNames(bool board) {
    std::string names;
    for (const Command& c : COMMANDS) {
        if ((c.when == Command::Board) == board) {
            names += std::string(names.empty() ? "" : ", ") + c.name;
        }
    }
    return names;
}

void ConsoleFrontEnd::showHelp() {
    out_ << "Commands, one a line:\n";
    bool board = false;
    for (const Command& c : COMMANDS) {
        if (c.when == Command::Board && !board) {
            board = true;
            out_ << "With --sim, the simulated board:\n";
        }
        std::string form = std::string(c.name) + (c.argument[0] != '\0' ? " " : "") + c.argument;
        out_ << "  " << form << std::string(form.size() < 16 ? 16 - form.size() : 1, ' ') << c.help
             << "\n";
    }
}

void ConsoleFrontEnd::execute(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) {
        return;
    }
    std::size_t end = line.find_first_of(" \t\r", start);
    std::string name = line.substr(start, end == std::string::npos ? end : end - start);
    std::string argument;
    if (end != std::string::npos) {
        std::size_t a = line.find_first_not_of(" \t\r", end);
        std::size_t b = line.find_last_not_of(" \t\r");
        if (a != std::string::npos) {
            argument = line.substr(a, b - a + 1);
        }
    }
    const Command* command = nullptr;
    for (const Command& c : COMMANDS) {
        if (name == c.name) {
            command = &c;
        }
    }
    if (command == nullptr) {
        out_ << name << ": unknown command (help lists them)\n";
        return;
    }
    if (command->argument[0] == '\0' && !argument.empty()) {
        out_ << name << ": takes no argument\n";
        return;
    }
    bool available = true;
    switch (command->when) {
    case Command::Always: break;
    case Command::Loaded: available = core_.resetEnabled(); break;
    case Command::Tracing: available = core_.traceEnabled(); break;
    case Command::Running: available = core_.stopEnabled(); break;
    case Command::Board:
        if (simulated_ == nullptr) {
            out_ << name << ": there is no simulated board (start tarnik with --sim)\n";
            return;
        }
        break;
    }
    if (!available) {
        out_ << name << ": not available now (state " << stateName(core_.state()) << ")\n";
        return;
    }
    if ((this->*command->run)(argument) && printsPanels_) {
        printViews();
    }
}

bool ConsoleFrontEnd::commandOpen(const std::string& argument) {
    if (argument.empty()) {
        out_ << "open: which file? (open FILE.hex)\n";
        return false;
    }
    openArgument_ = argument;
    core_.open();
    return true;
}

bool ConsoleFrontEnd::commandReset(const std::string&) {
    core_.reset();
    return true;
}

bool ConsoleFrontEnd::commandStep(const std::string&) {
    core_.step();
    return true;
}

bool ConsoleFrontEnd::commandOver(const std::string&) {
    core_.stepOver();
    return true;
}

bool ConsoleFrontEnd::commandTover(const std::string&) {
    core_.stepOverTarnik();
    return true;
}

bool ConsoleFrontEnd::commandNext(const std::string&) {
    core_.nextLine();
    return true;
}

bool ConsoleFrontEnd::commandRun(const std::string&) {
    core_.run();
    return true;
}

bool ConsoleFrontEnd::commandStop(const std::string&) {
    core_.stop();
    return true;
}

bool ConsoleFrontEnd::commandWait(const std::string&) {
    core_.waitTick();
    return true;
}

bool ConsoleFrontEnd::commandShow(const std::string&) {
    return true;
}

bool ConsoleFrontEnd::commandSource(const std::string&) {
    printSource();
    return false;
}

// Scripts give a running program time: sleep MS.
bool ConsoleFrontEnd::commandSleep(const std::string& argument) {
    constexpr long LONGEST = 60000;
    bool digits =
        !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
    long ms = digits ? std::strtol(argument.c_str(), nullptr, 10) : -1;
    if (ms < 0 || ms > LONGEST) {
        out_ << "sleep: MS is a whole number of milliseconds, 0 to " << LONGEST << "\n";
        return false;
    }
    std::chrono::milliseconds time(ms);
    if (simulated_ != nullptr) {
        simulated_->pass(time);
    } else {
        std::this_thread::sleep_for(time);
    }
    return false;
}

bool ConsoleFrontEnd::commandHelp(const std::string&) {
    core_.help();
    return false;
}

bool ConsoleFrontEnd::commandAbout(const std::string&) {
    core_.about();
    return false;
}

bool ConsoleFrontEnd::commandQuit(const std::string&) {
    core_.exit();
    return false;
}

void ConsoleFrontEnd::start(const std::string& commandLineFile) {
    if (!commandLineFile.empty()) {
        core_.setCommandLineFile(commandLineFile);
    }
    core_.activate();
    if (printsPanels_) {
        printViews();
    }
}

bool ConsoleFrontEnd::feed(const std::string& line) {
    if (line.size() > MAX_COMMAND_LINE) {
        out_ << "input line too long (more than " << MAX_COMMAND_LINE << " characters): ignored\n";
    } else if (!quit_) {
        execute(line);
    }
    return !quit_;
}

int ConsoleFrontEnd::run(std::istream& in, const std::string& commandLineFile) {
    start(commandLineFile);
    std::string line;
    while (!quit_ && readCommandLine(in, line)) {
        feed(line);
    }
    return 0;
}

// One command line; a line longer than any command is cut short there (the rest is not kept,
// reading goes on after its end) and refused.
bool ConsoleFrontEnd::readCommandLine(std::istream& in, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
        if (line.size() <= MAX_COMMAND_LINE) {
            line.push_back(static_cast<char>(c));
        }
    }
    return c != std::char_traits<char>::eof() || !line.empty();
}

} // namespace tarnik
