#include "console.h"

#include "board/hardware/io_text.h"
#include "common/texts.h"
#include "debugger/app/debug_actions.h"
#include "debugger/app/help_text.h"
#include "debugger/app/typed_number.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tarnik {

ConsoleFrontEnd::ConsoleFrontEnd(DebugSession& session, std::ostream& out)
    : session_(session), out_(out) {}

bool ConsoleFrontEnd::print(const Outcome& outcome) {
    for (const Said& said : outcome.said) {
        switch (said.kind) {
        case Said::Kind::Board: out_ << say("Board: ") << said.text << "\n"; break;
        case Said::Kind::Note: out_ << say("Note: ") << said.text << "\n"; break;
        case Said::Kind::Message:
            out_ << "[" << said.caption << "]\n" << said.text;
            if (said.text.empty() || said.text.back() != '\n') {
                out_ << "\n";
            }
            break;
        }
    }
    if (outcome.refused()) {
        out_ << command_ << ": " << outcome.refusal << "\n";
        return false;
    }
    if (!outcome.answer.empty()) {
        out_ << outcome.answer << "\n";
    }
    return true;
}

bool ConsoleFrontEnd::commandRunTo(const std::string& argument) {
    std::optional<Place> place = parsePlace(argument);
    if (!place) {
        return false;
    }
    return print(place->address ? session_.runTo(*place->address)
                                : session_.runToLine(place->line));
}

std::optional<board::Key> ConsoleFrontEnd::keyNamed(const std::string& argument) {
    std::optional<board::Key> key = board::Key::named(argument);
    if (!key) {
        out_ << command_ << ": " << say("which key? (0-9, A-D, ENT or ESC)") << "\n";
    }
    return key;
}

bool ConsoleFrontEnd::commandKey(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed(argument)) {
        print(session_.typeKey(*key));
    }
    return false;
}

bool ConsoleFrontEnd::commandPress(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed(argument)) {
        print(session_.pressKey(*key));
    }
    return false;
}

bool ConsoleFrontEnd::commandRelease(const std::string& argument) {
    if (std::optional<board::Key> key = keyNamed(argument)) {
        print(session_.releaseKey(*key));
    }
    return false;
}

bool ConsoleFrontEnd::commandBoardReset(const std::string&) {
    print(session_.pressResetKey());
    return false;
}

bool ConsoleFrontEnd::commandLcd(const std::string&) {
    board::BoardView view = *session_.boardView();
    out_ << "LCD \"" << view.text[0] << "\" \"" << view.text[1] << "\"\n";
    return false;
}

bool ConsoleFrontEnd::commandAdc(const std::string& argument) {
    int knob = 0;
    std::uint8_t value = 0;
    std::string problem = board::parseKnobSetting(argument, knob, value);
    if (problem.empty()) {
        print(session_.setKnob(knob, value));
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
        print(session_.setPinSwitch(port, bit, high));
    } else {
        out_ << problem << "\n";
    }
    return false;
}

bool ConsoleFrontEnd::commandIo(const std::string&) {
    board::IoLines lines = board::ioLines(*session_.boardView());
    out_ << lines.display << "\n" << lines.ppi << "\n" << lines.dac << "\n";
    return false;
}

// A * follows every value that changed since the state shown before.
void ConsoleFrontEnd::printList(const char* title, const ListContents& list, bool enabled,
                                bool ramRows) {
    out_ << say(title) << (enabled ? "" : say(" (greyed)")) << "\n";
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

void ConsoleFrontEnd::printSource(const SessionViews& views) {
    const ListContents& source = views.source;
    if (source.items.empty()) {
        out_ << say("Source: none (no listing beside the HEX file that matches it)") << "\n";
        return;
    }
    out_ << say("Source:") << (views.where.empty() ? "" : " " + views.where) << "\n";
    for (std::size_t i = 0; i < source.items.size(); ++i) {
        auto row = static_cast<int>(i);
        out_ << (row == source.selected ? "* "
                 : row == source.marked ? "> "
                                        : "  ")
             << source.items[i] << "\n";
    }
}

void ConsoleFrontEnd::printViews(const SessionViews& views) {
    out_ << say("State: ") << say(stateName(views.state)) << "\n";
    printList(keyText("Program:"), views.program, views.enabled);
    printList(keyText("RAM:"), views.ramRows, views.enabled, true);
    const RegisterTexts& registers = views.registers;
    auto mark = [&registers](const char* name) { return registers.changed.count(name) ? "*" : ""; };
    out_ << "SFR:" << (views.enabled ? "" : say(" (greyed)")) << "\n";
    for (const auto& row : sfrGrid) {
        for (const char* name : row) {
            out_ << "  " << name << "=" << registers[name] << mark(name);
        }
        out_ << "\n";
    }
    out_ << "PSW:";
    for (const char* bit : pswBits) {
        out_ << " " << bit << "=" << registers[bit] << mark(bit);
    }
    out_ << "\n";
    printList(keyText("Stack:"), views.stack, views.enabled);
    out_ << say("Status: ") << views.status << "\n";
}

// Every command of the console: what help lists, what the dispatch runs.
const ConsoleFrontEnd::Command ConsoleFrontEnd::COMMANDS[] = {
    {"open", "FILE", keyText("load FILE.hex, find the board and download the program"),
     Command::Always, &ConsoleFrontEnd::commandOpen},
    {"reset", "", keyText("load the program again (read anew if assembled again), start over"),
     Command::Always, &ConsoleFrontEnd::commandReload},
    {"step", "", keyText("one instruction, into subroutines too"), Command::Always,
     &ConsoleFrontEnd::commandStep},
    {"over", "", keyText("over an LCALL or ACALL: the subroutine runs at full speed"),
     Command::Always, &ConsoleFrontEnd::commandOver},
    {"tover", "", keyText("over calls of the monitor's routines only"), Command::Always,
     &ConsoleFrontEnd::commandTover},
    {"next", "", keyText("run to the line after this one, over a whole loop"), Command::Always,
     &ConsoleFrontEnd::commandNext},
    {"runto", "ADDR|:N", keyText("run to the address, or to line N of the source"), Command::Always,
     &ConsoleFrontEnd::commandRunTo},
    {"run", "", keyText("run freely"), Command::Always, &ConsoleFrontEnd::commandRun},
    {"stop", "", keyText("hold a program that runs"), Command::Always,
     &ConsoleFrontEnd::commandStop},
    {"wait", "", keyText("look whether a run to a line has ended (the window looks every 200 ms)"),
     Command::Always, &ConsoleFrontEnd::commandWait},
    {"break", "ADDR|:N",
     keyText("set a breakpoint at the address, or on line N (or the next code)"), Command::Always,
     &ConsoleFrontEnd::commandBreak},
    {"delete", "ADDR|:N|all", keyText("delete a breakpoint, or all of them"), Command::Always,
     &ConsoleFrontEnd::commandDelete},
    {"breaks", "", keyText("list the breakpoints"), Command::Always,
     &ConsoleFrontEnd::commandBreaks},
    {"set", "NAME VALUE",
     keyText("change A, B, R0-R7, DPTR, SP, PC, PSW, a flag, an SFR or a RAM byte"),
     Command::Always, &ConsoleFrontEnd::commandSet},
    {"xram", "ADDR [COUNT]", keyText("print external data from the address (40H bytes)"),
     Command::Always, &ConsoleFrontEnd::commandXram},
    {"show", "", keyText("print the panels again"), Command::Always, &ConsoleFrontEnd::commandShow},
    {"source", "", keyText("print your lines round the current one (marked *)"), Command::Always,
     &ConsoleFrontEnd::commandSource},
    {"sleep", "MS", keyText("wait MS milliseconds while the program runs on"), Command::Always,
     &ConsoleFrontEnd::commandSleep},
    {"help", "", keyText("this list"), Command::Always, &ConsoleFrontEnd::commandHelp},
    {"about", "", keyText("the version"), Command::Always, &ConsoleFrontEnd::commandAbout},
    {"quit", "", keyText("end the session"), Command::Always, &ConsoleFrontEnd::commandQuit},
    {"key", "K", keyText("press key K for 100 ms (K: 0-9, A-D, ENT, ESC)"), Command::Board,
     &ConsoleFrontEnd::commandKey},
    {"press", "K", keyText("hold key K down"), Command::Board, &ConsoleFrontEnd::commandPress},
    {"release", "K", keyText("let key K go"), Command::Board, &ConsoleFrontEnd::commandRelease},
    {"boardreset", "", keyText("press the board's reset key"), Command::Board,
     &ConsoleFrontEnd::commandBoardReset},
    {"lcd", "", keyText("print the board's LCD"), Command::Board, &ConsoleFrontEnd::commandLcd},
    {"adc", "N V", keyText("turn knob N (0-6) of the A/D converter to V (0-255)"), Command::Board,
     &ConsoleFrontEnd::commandAdc},
    {"pin", "P L", keyText("set the switch on pin P of the 8255 (PA0-PC7) to L (0 or 1)"),
     Command::Board, &ConsoleFrontEnd::commandPin},
    {"io", "", keyText("print the 7-segment display, the 8255's pins and the D/A converter"),
     Command::Board, &ConsoleFrontEnd::commandIo},
    {"cycles", "[reset]",
     keyText("the stopwatch: the program's own machine cycles and microseconds"), Command::Board,
     &ConsoleFrontEnd::commandCycles},
    {"back", "", keyText("step back: the whole board as it was before the last step"),
     Command::Board, &ConsoleFrontEnd::commandBack},
    {"runback", "", keyText("back to the last breakpoint before, or to where the recording starts"),
     Command::Board, &ConsoleFrontEnd::commandRunBack},
    {"timeline", "[N]",
     keyText("the points recorded since the load, or the whole board back at point N"),
     Command::Board, &ConsoleFrontEnd::commandTimeline},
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

void ConsoleFrontEnd::printHelp() {
    out_ << say("Commands, one a line:") << "\n";
    bool board = false;
    for (const Command& c : COMMANDS) {
        if (c.when == Command::Board && !board) {
            board = true;
            out_ << say("With --sim, the simulated board:") << "\n";
        }
        std::string form = std::string(c.name) + (c.argument[0] != '\0' ? " " : "") + c.argument;
        out_ << "  " << form << std::string(form.size() < 16 ? 16 - form.size() : 1, ' ')
             << say(c.help);
        const ActionDesign* action = actionOfCommand(c.name);
        if (action != nullptr && action->key[0] != '\0') {
            out_ << " (" << action->key << ")";
        }
        out_ << "\n";
    }
    out_ << say("Numbers: %1.", {say(NUMBER_RULE)}) << "\n";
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
        out_ << name << ": " << say("unknown command (help lists them)") << "\n";
        return;
    }
    if (command->argument[0] == '\0' && !argument.empty()) {
        out_ << name << ": " << say("takes no argument") << "\n";
        return;
    }
    if (command->when == Command::Board && session_.simulatedBoard() == nullptr) {
        out_ << name << ": " << say(DebugSession::NO_BOARD) << "\n";
        return;
    }
    command_ = name;
    if ((this->*command->run)(argument)) {
        printViews(session_.show().views);
    }
}

bool ConsoleFrontEnd::commandOpen(const std::string& argument) {
    if (argument.empty()) {
        out_ << "open: " << say("which file? (open FILE.hex)") << "\n";
        return false;
    }
    return print(session_.openFile(argument));
}

bool ConsoleFrontEnd::commandReload(const std::string&) {
    return print(session_.reloadProgram());
}

bool ConsoleFrontEnd::commandStep(const std::string&) {
    return print(session_.step());
}

bool ConsoleFrontEnd::commandOver(const std::string&) {
    return print(session_.stepOver());
}

bool ConsoleFrontEnd::commandTover(const std::string&) {
    return print(session_.stepOverTarnik());
}

bool ConsoleFrontEnd::commandNext(const std::string&) {
    return print(session_.nextLine());
}

bool ConsoleFrontEnd::commandRun(const std::string&) {
    return print(session_.run());
}

bool ConsoleFrontEnd::commandStop(const std::string&) {
    return print(session_.stop());
}

bool ConsoleFrontEnd::commandBack(const std::string&) {
    return print(session_.stepBack());
}

bool ConsoleFrontEnd::commandRunBack(const std::string&) {
    return print(session_.runBack());
}

bool ConsoleFrontEnd::commandTimeline(const std::string& argument) {
    if (!argument.empty()) {
        char* end = nullptr;
        long n = std::strtol(argument.c_str(), &end, 10);
        if (*end != '\0' || n < 1 || n > 1000000000L) {
            out_ << command_ << ": " << say("N is the number of a point, as timeline lists them")
                 << "\n";
            return false;
        }
        return print(session_.goToPoint(static_cast<int>(n - 1)));
    }
    std::optional<Timeline> timeline = session_.show().views.timeline;
    if (!timeline) {
        return false;
    }
    for (std::size_t i = 0; i < timeline->points.size(); ++i) {
        const TimelinePoint& p = timeline->points[i];
        char line[64];
        std::snprintf(line, sizeof line, "%c %4zu  PC=%4.4X  %12s  ",
                      static_cast<int>(i) == timeline->current ? '*' : ' ', i + 1, p.pc,
                      durationText(p.boardCycles).c_str());
        out_ << line << say("%1 instructions", {std::to_string(p.instructions)}) << "\n";
    }
    out_ << timelineText(*timeline) << "\n";
    return false;
}

bool ConsoleFrontEnd::commandWait(const std::string&) {
    return print(session_.wait());
}

bool ConsoleFrontEnd::commandShow(const std::string&) {
    return true;
}

bool ConsoleFrontEnd::commandSource(const std::string&) {
    printSource(session_.show().views);
    return false;
}

// Scripts give a running program time: sleep MS.
bool ConsoleFrontEnd::commandSleep(const std::string& argument) {
    constexpr long LONGEST = 60000;
    bool digits =
        !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
    long ms = digits ? std::strtol(argument.c_str(), nullptr, 10) : -1;
    if (ms < 0 || ms > LONGEST) {
        out_ << "sleep: "
             << say("MS is a whole number of milliseconds, 0 to %1", {std::to_string(LONGEST)})
             << "\n";
        return false;
    }
    std::chrono::milliseconds time(ms);
    if (board::BoardAccess* board = session_.simulatedBoard()) {
        board->pass(time);
    } else {
        std::this_thread::sleep_for(time);
    }
    return false;
}

bool ConsoleFrontEnd::commandHelp(const std::string&) {
    printHelp();
    return false;
}

bool ConsoleFrontEnd::commandAbout(const std::string&) {
    out_ << ABOUT_TITLE << "\n"
         << say(ABOUT_VERSION) << "\n"
         << say(ABOUT_COPYRIGHT) << "\n"
         << ABOUT_WEB << "\n";
    return false;
}

bool ConsoleFrontEnd::commandQuit(const std::string&) {
    quit_ = true;
    return false;
}

void ConsoleFrontEnd::start(const std::string& commandLineFile) {
    command_ = "open";
    if (!commandLineFile.empty()) {
        print(session_.openFile(commandLineFile));
    }
    printViews(session_.show().views);
}

bool ConsoleFrontEnd::feed(const std::string& line) {
    if (line.size() > MAX_COMMAND_LINE) {
        out_ << say("input line too long (more than %1 characters): ignored",
                    {std::to_string(MAX_COMMAND_LINE)})
             << "\n";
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
