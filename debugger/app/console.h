// tarnik --console: the debugger driven by commands on standard input, for terminals,
// scripts and tests. After each command it prints the state and the five panels.
#pragma once

#include "board/host/board_thread.h"
#include "debugger/app/debugger_core.h"

#include <istream>
#include <ostream>
#include <string>

namespace tarnik {

class ConsoleFrontEnd : public DebuggerInterface {
public:
    // simulated: the board of tarnik --sim, which the commands key, press, release, boardreset
    // and lcd reach; none for a real board.
    ConsoleFrontEnd(TarnikRS& link, std::istream& in, std::ostream& out,
                    board::BoardThread* simulated = nullptr);
    // Runs until quit or the end of the input; answers the exit status.
    int run(const std::string& commandLineFile);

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
    void showNote(const std::string& text) override { out_ << "Note: " << text << "\n"; }

    static constexpr std::size_t MAX_COMMAND_LINE = 4096;

private:
    bool readCommandLine(std::string& line);
    void execute(const std::string& line);
    // The commands for the simulated board; false when the command is none of them.
    bool boardCommand(const std::string& command, const std::string& argument);
    void typeKey(board::Key key);
    bool runTo(const std::string& argument);
    void printViews();
    void printList(const char* title, const ListContents& list, bool ramRows = false);
    void printSource();

    std::istream& in_;
    std::ostream& out_;
    DebuggerCore core_;
    board::BoardThread* simulated_;
    TarnikRS& link_;
    ListContents program_;
    ListContents ram_;
    ListContents stack_;
    ListContents source_;
    std::string sourceWhere_;
    RegisterTexts registers_;
    bool viewsEnabled_ = true;
    bool quit_ = false;
    std::string openArgument_;
};

} // namespace tarnik
