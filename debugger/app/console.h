// tarnik --console: the debugger driven by commands, a line each, for terminals, scripts and
// tests. A parser and a printer over the debugging session: each command is one typed call,
// and what it answers is printed: what the debugger said, a refusal, and after most commands
// the state and the five panels.
#pragma once

#include "debugger/app/debug_session.h"

#include <istream>
#include <ostream>
#include <string>

namespace tarnik {

class ConsoleFrontEnd {
public:
    ConsoleFrontEnd(DebugSession& session, std::ostream& out);
    // Starts (the command line's file is opened), then runs commands until quit or the end of
    // the input; answers the exit status.
    int run(std::istream& in, const std::string& commandLineFile);
    // The start alone: opens the command line's file and prints the panels.
    void start(const std::string& commandLineFile);
    // One command line; false once the session has ended (quit).
    bool feed(const std::string& line);
    bool ended() const { return quit_; }

    static constexpr std::size_t MAX_COMMAND_LINE = 4096;
    // The console's commands by name, "open, reset, ...": those of the simulated board, or the
    // others.
    static std::string commandNames(bool board);

private:
    // A command of the console; its handler answers whether the panels are printed after it.
    struct Command {
        enum When { Always, Board };
        const char* name;
        const char* argument; // "" for none
        const char* help;
        When when; // Board: a simulated board is there
        bool (ConsoleFrontEnd::*run)(const std::string& argument);
    };
    static const Command COMMANDS[];

    bool readCommandLine(std::istream& in, std::string& line);
    void execute(const std::string& line);
    // Prints what the session said and answered; false when it refused (said why, after the
    // command's name).
    bool print(const Outcome& outcome);
    std::optional<board::Key> keyNamed(const std::string& argument);
    bool commandOpen(const std::string& argument);
    bool commandReload(const std::string& argument);
    bool commandStep(const std::string& argument);
    bool commandOver(const std::string& argument);
    bool commandTover(const std::string& argument);
    bool commandNext(const std::string& argument);
    bool commandRunTo(const std::string& argument);
    bool commandRun(const std::string& argument);
    bool commandStop(const std::string& argument);
    bool commandWait(const std::string& argument);
    bool commandBack(const std::string& argument);
    bool commandRunBack(const std::string& argument);
    bool commandTimeline(const std::string& argument);
    bool commandShow(const std::string& argument);
    bool commandSource(const std::string& argument);
    bool commandSleep(const std::string& argument);
    bool commandHelp(const std::string& argument);
    bool commandAbout(const std::string& argument);
    bool commandQuit(const std::string& argument);
    bool commandKey(const std::string& argument);
    bool commandPress(const std::string& argument);
    bool commandRelease(const std::string& argument);
    bool commandBoardReset(const std::string& argument);
    bool commandLcd(const std::string& argument);
    bool commandAdc(const std::string& argument);
    bool commandPin(const std::string& argument);
    bool commandIo(const std::string& argument);
    // console_values.cpp
    bool commandBreak(const std::string& argument);
    bool commandDelete(const std::string& argument);
    bool commandBreaks(const std::string& argument);
    bool commandSet(const std::string& argument);
    bool commandXram(const std::string& argument);
    bool commandCycles(const std::string& argument);
    // ADDR (a number) or :N (line N of the source file), as runto, break and delete take
    // them; none, with what is wrong said, for another text.
    struct Place {
        std::optional<std::uint16_t> address;
        int line = 0;
    };
    std::optional<Place> parsePlace(const std::string& argument);
    void printViews(const SessionViews& views);
    void printList(const char* title, const ListContents& list, bool enabled, bool ramRows = false);
    void printSource(const SessionViews& views);
    void printHelp();

    DebugSession& session_;
    std::ostream& out_;
    std::string command_; // the name of the command under way
    bool quit_ = false;
};

} // namespace tarnik
