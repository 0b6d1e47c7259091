// The debugger's state and commands with the board, behind an abstract user interface that
// the debugging session implements: the front ends reach it through the session.
#pragma once

#include "board/hardware/board_access.h"
#include "debugger/app/breakpoints.h"
#include "debugger/app/debug_state.h"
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

// What the debugger's logic shows while a command is carried out: the debugging session
// implements it and hands all of it to the front ends as data.
class DebuggerInterface : public UserMessages {
public:
    virtual void showProgram(const ListContents& lines) = 0;
    virtual void showRam(const RamView& ram) = 0;
    virtual void showRegisters(const RegisterTexts& values) = 0;
    virtual void showStack(const ListContents& lines) = 0;
    virtual void setViewsEnabled(bool enabled) = 0;
    // The board on port (COMn) answered with its identification text.
    virtual void boardIdentified(int /*port*/, const std::string& /*identification*/) {}
    // The student's source lines round the current one, and where the program stands when it
    // is in no line of them ("in DELAY_MS, monitor").
    virtual void showSource(const ListContents& /*lines*/, const std::string& /*where*/) {}
    // Something to say once, in the status bar or the console.
    virtual void showNote(const std::string& /*text*/) {}
    // A message that offers to do something at one click, beside OK.
    virtual void showOffer(const std::string& text, const std::string& caption, Offer /*offer*/) {
        showMessage(text, caption);
    }
};

// What a change of value did: what was written, or why nothing was (both empty when a
// message said what went wrong).
struct ValueChange {
    std::string answer;
    std::string refusal;
};

extern const char* const NO_COMMUNICATION;

class DebuggerCore {
public:
    DebuggerCore(TarnikRS& link, DebuggerInterface& ui);

    // The COM ports the search for the board tries, bit n-1 for COMn (COM1 to COM4 unless
    // the board is known to be on one).
    void setSearchedPorts(int mask) { searchedPorts_ = mask; }

    // Finds the board and identifies it before any program is loaded: the page's Connect
    // board.
    void connect();
    void openProgram(const std::string& path);
    // A program held in memory: its HEX text and the lines of its listing, already matched to
    // it by whoever assembled it. Loading it again takes it as it is.
    void openProgramText(const std::string& name, const std::string& hex,
                         std::vector<SourceLine> lines);
    // The window's Reset: the program loaded again (read anew when it was assembled again) and
    // started over. Not the board's reset key, which the simulated board has of its own.
    void reloadProgram();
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
    // The simulated board's reset key was pressed: the monitor starts over and no longer holds
    // the program, which must be loaded again.
    void boardWasReset();
    // The views of a program that runs on the simulated board, from its processor as it stands:
    // what changed since the program was last held is marked.
    void showLive(const board::CpuSnapshot& cpu);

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
    // The breakpoints an editor kept on lines of the file, placed on the program just loaded:
    // one on a line without code on the next instruction, each keeping its enabled flag.
    void placeBreakpointsOnLines(const std::vector<LineBreakpoint>& wanted);
    // A breakpoint's line of the file, for marking it there; 0 for none.
    int fileLineOf(std::uint16_t address) const;
    // The breakpoint at a row of the source pane or of the program view, for its mark.
    const Breakpoint* breakpointAtSourceRow(int row) const;
    const Breakpoint* breakpointAtProgramRow(int row) const;
    // The breakpoint the program stopped at, until the next command.
    std::optional<std::uint16_t> stoppedAtBreakpoint() const { return stoppedAt_; }

    // Values (debugger_values.cpp), while the program is held. setValue: a register, an SFR, a
    // flag, a RAM address ("30H"), DPTR or PC to the value.
    ValueChange setValue(const std::string& name, const std::string& value);
    // External data as MOVX reads it; the I/O page (FF00H up) only when asked for, since
    // reading some of its chips changes them. None when it cannot be read now.
    std::optional<std::vector<std::uint8_t>> readExternal(std::uint16_t address, int count,
                                                          bool ioPage = false);
    // The program's own machine cycles on the simulated board; none on a real one.
    std::optional<board::BoardAccess::StopwatchReading> stopwatch();
    void resetStopwatch();
    // Machine cycles at 11.0592 MHz as microseconds.
    static double microseconds(std::uint64_t cycles);

    bool resetEnabled() const { return state_ != DebugState::Idle; }
    bool traceEnabled() const { return state_ == DebugState::Stepping; }
    bool stopEnabled() const {
        return state_ == DebugState::RunningToLine || state_ == DebugState::RunningFreely;
    }
    const SourceListing& listing() const { return listing_; }
    // The status line: file, port, board and state.
    std::string statusText() const;
    // The listing line shown at row i of the source pane; none for another row.
    std::optional<std::size_t> sourceLineAtRow(int row) const;
    // Where Run to cursor goes from row i of the source pane: its line's code, for a macro call
    // the first code of its expansion; none for a line without code.
    std::optional<std::uint16_t> addressAtSourceRow(int row) const;
    DebugState state() const { return state_; }
    bool waitTimerEnabled() const { return waitTimer_; }
    bool viewsEnabled() const { return viewsEnabled_; }
    const DisassemblyView& disassemblyView() const { return disassemblyView_; }
    const ProgramImage& program() const { return program_; }
    const MonitorImage& monitor() const { return monitor_; }
    const StackWindow& stackWindow() const { return stack_; }

    // Redraws (the window repaints its panels from the link's copies).
    // What the debugger knows of a program the monitor holds, as it was shown: to go back to it
    // when the simulated board goes back to that moment.
    struct Shown {
        std::array<std::uint8_t, 128> ram{};
        RegisterTexts registers;
    };
    struct HeldProgram {
        std::array<std::uint8_t, 128> ram{};
        std::array<std::uint8_t, 16> registers{};
        std::uint16_t pc = 0;
        std::optional<Shown> shown;
        RamChanges ramChanges{};
        std::set<std::string> registerChanges;
        std::optional<std::uint16_t> stoppedAt;
        std::uint8_t heldPsw = 0;
        StackWindow stack;
        std::uint16_t programTop = 0; // the program view's first line
    };
    HeldProgram held() const;
    // The program held as it was then, its views shown again; no word with the board.
    void returnTo(const HeldProgram& program);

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
    void showHeld(); // every view of the program held, as the core knows it
    bool checkControl();
    void reportNoCommunication(const std::string& detail = "");
    void setViewsEnabled(bool enabled);
    void setState(DebugState state);
    void loadListing(const std::string& hexPath);
    // What every load does once the image holds the program and the listing is read.
    void programLoaded();
    void reloadChangedFiles();
    void noteOverwrittenVectors();
    void noteMonitorPage();
    void noteStackOnRegisters();
    // Stop reaches a program through the serial interrupt: on the simulated board a program
    // that switched it off is told why, and not tried (false).
    bool stopCanReachProgram();
    // What the routine called at the current line waits for from the student, when a run to
    // target steps over it; none for another run.
    const char* awaitedBy(std::uint16_t target) const;
    void setWaitTimer(bool enabled) { waitTimer_ = enabled; }
    void startWaiting();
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
    // Where a breakpoint on the file's line n goes: its code, or the next instruction.
    std::optional<std::uint16_t> breakpointAddressOfLine(int n) const;

    TarnikRS& link_;
    DebuggerInterface& ui_;
    ProgramImage program_;
    MonitorImage monitor_;
    CodeSpace code_;
    Disassembler disassembler_;
    DisassemblyView disassemblyView_;
    StackWindow stack_;
    DebugState state_ = DebugState::Idle;
    bool viewsEnabled_ = true;
    bool waitTimer_ = false;
    int busy_ = 0; // a command or message is in progress: timer ticks wait for it
    int searchedPorts_ = 0x0F;
    std::string fileName_;
    bool inMemory_ = false;  // the program came as text, not from a file
    FileStamp hexStamp_;     // the HEX file as it was when loaded
    FileStamp listingStamp_; // and its listing
    std::string boardName_;
    SourceListing listing_;
    CodeNames codeNames_; // the monitor's routines and the listing's labels
    void nameCode();
    std::uint16_t runTarget_ = 0;
    const char* runAwaits_ = nullptr; // what the run under way waits for (awaitedBy)
    board::BoardAccess* simulated_ = nullptr;
    Breakpoints breakpoints_;
    std::vector<std::uint16_t> runBreakpoints_; // those the run under way was given
    std::optional<std::uint16_t> stoppedAt_;
    std::set<std::uint16_t> arrivals_; // where the program may jump to: no trap covers them
    std::optional<TarnikRS::Extras> extras_;
    std::uint8_t heldPsw_ = 0; // PSW when the monitor last held the program: its bank is the
                               // one the monitor works with until the program goes on
    bool toldStackOnRegisters_ = false;
    bool toldTracedRun_ = false;
    bool toldPlainMonitor_ = false;
    int sourceTop_ = 0; // the listing line at the source pane's first row
    // What the views showed last, and what changed since then.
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
