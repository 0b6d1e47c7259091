// The debugger's state and commands, behind an abstract user interface: the Qt window, the
// console and the tests each implement it.
#pragma once

#include "board/hardware/board_access.h"
#include "debugger/app/breakpoints.h"
#include "debugger/app/file_stamp.h"
#include "debugger/app/source_listing.h"
#include "debugger/app/views.h"
#include "debugger/disasm/disassembler.h"
#include "debugger/image/code_space.h"
#include "debugger/image/monitor_image.h"
#include "debugger/image/program_image.h"
#include "debugger/image/user_messages.h"
#include "debugger/link/tarnik_rs.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnik {

enum class DebugState : std::uint8_t { Idle, BoardFound, Stepping, RunningToLine, Detached };

const char* stateName(DebugState state);

class DebuggerInterface : public UserMessages {
public:
    virtual void showProgram(const ListContents& lines) = 0;
    virtual void showRam(const ListContents& rows) = 0;
    virtual void showRegisters(const RegisterTexts& values) = 0;
    virtual void showStack(const ListContents& lines) = 0;
    virtual void setViewsEnabled(bool enabled) = 0;
    virtual void setWaitTimer(bool enabled) = 0;
    // The open dialog with the filter of HEX files; none when cancelled.
    virtual std::optional<std::string> chooseHexFile() = 0;
    virtual void showHelp() = 0;
    virtual void showAbout() = 0;
    virtual void closeWindow() = 0;
    // After every change of state: the window enables its actions anew.
    virtual void stateChanged() = 0;
    // The board on port (COMn) answered with its identification text.
    virtual void boardIdentified(int /*port*/, const std::string& /*identification*/) {}
    // The student's source lines round the current one, and where the program stands when it
    // is in no line of them ("in DELAY_MS, monitor").
    virtual void showSource(const ListContents& /*lines*/, const std::string& /*where*/) {}
    // The status line: file, port, board and state.
    virtual void showStatus(const std::string& /*text*/) {}
    // Something to say once, in the status bar or the console.
    virtual void showNote(const std::string& /*text*/) {}
};

extern const char* const NO_COMMUNICATION;

class DebuggerCore {
public:
    DebuggerCore(TarnikRS& link, DebuggerInterface& ui);

    // The window was activated; the first time it opens the command line's file.
    void activate();
    void setCommandLineFile(std::string path) { pendingFile_ = std::move(path); }
    // The COM ports the search for the board tries, bit n-1 for COMn (COM1 to COM4 unless
    // the board is known to be on one).
    void setSearchedPorts(int mask) { searchedPorts_ = mask; }

    void openProgram(const std::string& path);
    void open();
    void reset();
    void step();
    void stepOver();
    void stepOverTarnik();
    void nextLine();
    void waitTick();
    void run();
    // Runs to the address as Next line does (the target of Run to cursor).
    void runTo(std::uint16_t address);
    // Runs to the first instruction of the file's line n; false when the line has none.
    bool runToLine(int n);
    // Holds a program that runs free or towards an address: the break frame.
    void stop();

    // The simulated board, when the debugger has one: its stopwatch.
    void setSimulatedBoard(board::BoardAccess* board) { simulated_ = board; }

    // Breakpoints (debugger_breakpoints.cpp): Run, Next line and Run to cursor stop at the
    // first enabled one reached. Each answers why it could not, or an empty text.
    const Breakpoints& breakpoints() const { return breakpoints_; }
    std::string setBreakpoint(std::uint16_t address);
    std::string toggleBreakpoint(std::uint16_t address);
    // On the file's line n: its code, or the next instruction after it.
    std::string setBreakpointAtFileLine(int n);
    std::string toggleBreakpointAtFileLine(int n);
    std::string toggleBreakpointAtSourceRow(int row);
    std::string toggleBreakpointAtProgramRow(int row);
    bool removeBreakpoint(std::uint16_t address);
    void removeAllBreakpoints();
    bool enableBreakpoint(std::uint16_t address, bool enabled);
    // A breakpoint's line of the file, for marking it there; 0 for none.
    int fileLineOf(std::uint16_t address) const;
    // The breakpoint at a row of the source pane or of the program view, for its mark.
    const Breakpoint* breakpointAtSourceRow(int row) const;
    const Breakpoint* breakpointAtProgramRow(int row) const;
    // The breakpoint the program stopped at, until the next command.
    std::optional<std::uint16_t> stoppedAtBreakpoint() const { return stoppedAt_; }

    // Values (debugger_values.cpp), while the program is held. setValue: a register, an SFR, a
    // flag, a RAM address ("30H"), DPTR or PC to the value; false when nothing was written.
    bool setValue(const std::string& name, const std::string& value);
    // External data as MOVX reads it; the I/O page (FF00H up) only when asked for, since
    // reading some of its chips changes them. None when it cannot be read now.
    std::optional<std::vector<std::uint8_t>> readExternal(std::uint16_t address, int count,
                                                          bool ioPage = false);
    // The program's own machine cycles on the simulated board; none on a real one.
    std::optional<board::BoardAccess::StopwatchReading> stopwatch();
    void resetStopwatch();
    // Machine cycles at 11.0592 MHz as microseconds.
    static double microseconds(std::uint64_t cycles);
    void exit() { ui_.closeWindow(); }
    void help() { ui_.showHelp(); }
    void about() { ui_.showAbout(); }

    bool resetEnabled() const { return state_ != DebugState::Idle; }
    bool traceEnabled() const { return state_ == DebugState::Stepping; }
    bool stopEnabled() const {
        return state_ == DebugState::RunningToLine ||
               (state_ == DebugState::Detached && runningFreely_);
    }
    const SourceListing& listing() const { return listing_; }
    // The status line as it stands.
    std::string statusText() const;
    // The listing line shown at row i of the source pane; none for another row.
    std::optional<std::size_t> sourceLineAtRow(int row) const;
    // Where Run to cursor goes from row i of the source pane: its line's code, for a macro call
    // the first code of its expansion; none for a line without code.
    std::optional<std::uint16_t> addressAtSourceRow(int row) const;
    DebugState state() const { return state_; }
    bool waitTimerEnabled() const { return waitTimer_; }
    bool viewsEnabled() const { return viewsEnabled_; }
    const Sourcer& sourcer() const { return sourcer_; }
    const ProgramImage& program() const { return program_; }
    const MonitorImage& monitor() const { return monitor_; }
    const StackWindow& stackWindow() const { return stack_; }

    // Redraws (the window repaints its panels from the link's copies).
    void showProgram();
    void showRam();
    void showRegisters();
    void showStack();
    void showSource();

private:
    void holdRunningProgram();
    bool connectAndLoad();
    bool identifyBoard();
    bool loadProgram();
    void refreshAll();
    bool checkControl();
    void reportNoCommunication(const std::string& detail = "");
    void setViewsEnabled(bool enabled);
    void setState(DebugState state);
    void loadListing(const std::string& hexPath);
    void reloadChangedFiles();
    void noteOverwrittenVectors();
    void noteMonitorPage();
    void showStatus();
    void setWaitTimer(bool enabled);
    void message(const std::string& text, const std::string& caption);
    template <class Body> void guarded(Body body);
    // Whether the monitor knows the extra commands; asked once a board.
    bool hasExtras();
    // Says once that the board's own monitor has no breakpoints or value changes of its own.
    void tellPlainMonitor(const std::string& what);
    // A run that stops at the enabled breakpoints and the target (TarnikRS::NO_TARGET: none).
    void runToSlots(std::uint16_t target);
    // The run's completion byte has come: 06h at the target, 30h + n at breakpoint n.
    void finishRun(std::uint8_t completion);
    void placeBreakpointsAgain();

    TarnikRS& link_;
    DebuggerInterface& ui_;
    ProgramImage program_;
    MonitorImage monitor_;
    CodeSpace code_;
    Disassembler disassembler_;
    Sourcer sourcer_;
    StackWindow stack_;
    DebugState state_ = DebugState::Idle;
    std::optional<std::string> pendingFile_;
    bool viewsEnabled_ = true;
    bool waitTimer_ = false;
    int busy_ = 0; // a command or message is in progress: timer ticks wait for it
    int searchedPorts_ = 0x0F;
    std::string fileName_;
    FileStamp hexStamp_;     // the HEX file as it was when loaded
    FileStamp listingStamp_; // and its listing
    std::string boardName_;
    SourceListing listing_;
    bool runningFreely_ = false;
    std::uint16_t runTarget_ = 0;
    board::BoardAccess* simulated_ = nullptr;
    Breakpoints breakpoints_;
    std::vector<std::uint16_t> runBreakpoints_; // those the run under way was given
    std::optional<std::uint16_t> stoppedAt_;
    std::set<std::uint16_t> arrivals_; // where the program may jump to: no trap covers them
    std::optional<TarnikRS::Extras> extras_;
    bool toldPlainMonitor_ = false;
    int sourceTop_ = 0; // the listing line at the source pane's first row
    // What the views showed last, and what changed since then.
    struct Shown {
        std::array<std::uint8_t, 128> ram{};
        RegisterTexts registers;
    };
    std::optional<Shown> shown_;
    RamChanges ramChanges_{};
    std::set<std::string> registerChanges_;
};

// Every command that talks to the board ends in the one message when the link fails.
template <class Body> void DebuggerCore::guarded(Body body) {
    ++busy_;
    try {
        body();
    } catch (const TarnikCommErr&) {
        reportNoCommunication();
    }
    --busy_;
}

} // namespace tarnik
