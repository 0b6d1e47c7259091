// tarnik --console: the debugger driven by commands, a line each, for terminals, scripts,
// tests and the page. After each command it prints the state and the five panels (unless told
// not to: the page draws them from the views it keeps).
#pragma once

#include "board/hardware/board_access.h"
#include "debugger/app/debugger_core.h"

#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tarnik {

class ConsoleFrontEnd : public DebuggerInterface {
public:
    // simulated: the simulated board, which the commands key, press, release, boardreset, lcd,
    // adc, pin and io reach; none for a real board.
    ConsoleFrontEnd(TarnikRS& link, std::ostream& out, board::BoardAccess* simulated = nullptr);
    // Starts (the command line's file is opened), then runs commands until quit or the end of
    // the input; answers the exit status.
    int run(std::istream& in, const std::string& commandLineFile);
    // The start alone: opens the command line's file and prints the panels.
    void start(const std::string& commandLineFile);
    // One command line; false once the session has ended (quit).
    bool feed(const std::string& line);
    bool ended() const { return quit_; }
    void setPrintsPanels(bool prints) { printsPanels_ = prints; }

    DebuggerCore& core() { return core_; }
    // The panels as they were last shown.
    const ListContents& program() const { return program_; }
    const ListContents& ram() const { return ram_; }
    const ListContents& stack() const { return stack_; }
    const ListContents& source() const { return source_; }
    const std::string& sourceWhere() const { return sourceWhere_; }
    const RegisterTexts& registers() const { return registers_; }
    bool viewsEnabled() const { return viewsEnabled_; }
    // The messages ("caption|text") and notes since they were last taken.
    std::vector<std::string> takeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> takeNotes() { return std::exchange(notes_, {}); }

    void showMessage(const std::string& text, const std::string& caption) override;
    void showProgram(const ListContents& lines) override { program_ = lines; }
    void showRam(const ListContents& rows) override { ram_ = rows; }
    void showRegisters(const RegisterTexts& values) override { registers_ = values; }
    void showStack(const ListContents& lines) override { stack_ = lines; }
    void setViewsEnabled(bool enabled) override { viewsEnabled_ = enabled; }
    void setWaitTimer(bool) override {}
    std::optional<std::string> chooseHexFile() override;
    void showHelp() override;
    void showAbout() override;
    void closeWindow() override { quit_ = true; }
    void stateChanged() override {}
    void boardIdentified(int port, const std::string& identification) override;
    void showSource(const ListContents& lines, const std::string& where) override {
        source_ = lines;
        sourceWhere_ = where;
    }
    void showNote(const std::string& text) override;

    static constexpr std::size_t MAX_COMMAND_LINE = 4096;
    // The console's commands by name, "open, reset, ...": those of the simulated board, or the
    // others.
    static std::string commandNames(bool board);

private:
    // A command of the console; its handler answers whether the panels are printed after it.
    struct Command {
        enum When { Always, Loaded, Tracing, Running, Board };
        const char* name;
        const char* argument; // "" for none
        const char* help;
        When when; // Loaded: a program is loaded; Board: a simulated board is there
        bool (ConsoleFrontEnd::*run)(const std::string& argument);
    };
    static const Command COMMANDS[];

    bool readCommandLine(std::istream& in, std::string& line);
    void execute(const std::string& line);
    std::optional<board::Key> keyNamed(const char* command, const std::string& argument);
    bool commandOpen(const std::string& argument);
    bool commandReset(const std::string& argument);
    bool commandStep(const std::string& argument);
    bool commandOver(const std::string& argument);
    bool commandTover(const std::string& argument);
    bool commandNext(const std::string& argument);
    bool commandRunTo(const std::string& argument);
    bool commandRun(const std::string& argument);
    bool commandStop(const std::string& argument);
    bool commandWait(const std::string& argument);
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
    // ADDR (hexadecimal) or :N (line N of the source file), as runto, break and delete take
    // them; none, with what is wrong said, for another text.
    struct Place {
        std::optional<std::uint16_t> address;
        int line = 0;
    };
    std::optional<Place> parsePlace(const char* command, const std::string& argument);
    void printViews();
    void printList(const char* title, const ListContents& list, bool ramRows = false);
    void printSource();

    std::ostream& out_;
    DebuggerCore core_;
    board::BoardAccess* simulated_;
    TarnikRS& link_;
    ListContents program_;
    ListContents ram_;
    ListContents stack_;
    ListContents source_;
    std::string sourceWhere_;
    RegisterTexts registers_;
    bool viewsEnabled_ = true;
    bool quit_ = false;
    bool printsPanels_ = true;
    std::vector<std::string> messages_;
    std::vector<std::string> notes_;
    std::string openArgument_;
};

} // namespace tarnik
