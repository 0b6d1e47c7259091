// One debugging session, typed: the console, the window and the page all stand on it. It owns
// the debugger's core (and so the breakpoints) and the last views; each operation is a call
// that answers one Outcome. The rules of when an action is available, what a refusal says and
// where a breakpoint goes live here and in the core, once.
#pragma once

#include "board/hardware/board_access.h"
#include "debugger/app/debugger_core.h"
#include "debugger/app/session_outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnik {

// A program held in memory: its HEX file's text and the lines of its listing, as whoever
// assembled it knows them.
struct ProgramInMemory {
    std::string name; // the HEX file's name, as the status line shows it
    std::string hex;
    std::vector<SourceLine> lines;
};

// External data as MOVX reads it, with its rows as the views dump them.
struct ExternalData {
    Outcome outcome;
    std::uint16_t from = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> rows;
    std::string note; // what was left out: the I/O page, the end of the address space
};

class DebugSession : private DebuggerInterface {
public:
    // simulated: the simulated board (tarnik --sim, the page), which is COM1 and only COM1;
    // none for a real board.
    explicit DebugSession(TarnikRS& link, board::BoardAccess* simulated = nullptr);
    DebugSession(const DebugSession&) = delete;
    DebugSession& operator=(const DebugSession&) = delete;

    // The COM ports the search for the board tries (bit n-1 for COMn).
    void setSearchedPorts(int mask) { core_.setSearchedPorts(mask); }
    // The views as they are, nothing done.
    Outcome show();
    // Finds the board and says which it is, before a program is loaded.
    Outcome connect();
    Outcome openFile(const std::string& path);
    Outcome openProgram(const ProgramInMemory& program);
    // The debugger's Reset: loads the program again (read anew from its file when it was
    // assembled again) and starts it over; the board's reset key is pressResetKey.
    Outcome reloadProgram();
    Outcome step();
    Outcome stepOver();
    Outcome stepOverTarnik();
    Outcome nextLine();
    Outcome run();
    Outcome runTo(std::uint16_t address);
    // To the first instruction of the file's line n.
    Outcome runToLine(int n);
    Outcome stop();
    // What the window's timer does every 200 ms: whether a run towards an address has ended.
    Outcome wait();
    // The same, for whoever keeps the time itself: the outcome of a run that has ended, none
    // while it goes on or when nothing waits.
    std::optional<Outcome> runEnded();

    // Stepping back on the simulated board: to the point where the program was held before
    // (one step, a routine stepped over as one), to the last point before whose PC is on a
    // breakpoint (or to where the recording starts), to any point of the timeline.
    Outcome stepBack();
    Outcome runBack();
    Outcome goToPoint(int index);
    static const char* const REAL_BOARD_CANNOT_GO_BACK;

    // NAME (a register, flag, SFR or RAM address) to VALUE, both as typed.
    Outcome setValue(const std::string& name, const std::string& value);
    ExternalData readExternal(std::uint16_t address, int count, bool ioPage);
    Outcome resetStopwatch();

    // Breakpoints: by address, on a line of the file (its code, or the next instruction), at a
    // row of the source pane or of the program view.
    Outcome setBreakpoint(std::uint16_t address);
    Outcome setBreakpointAtLine(int n);
    Outcome toggleBreakpoint(std::uint16_t address);
    Outcome toggleBreakpointAtLine(int n);
    Outcome toggleBreakpointAtSourceRow(int row);
    Outcome toggleBreakpointAtProgramRow(int row);
    Outcome deleteBreakpoint(std::uint16_t address);
    Outcome deleteBreakpointAtLine(int n);
    Outcome deleteAllBreakpoints();
    Outcome enableBreakpoint(std::uint16_t address, bool enabled);
    // The breakpoints an editor kept on its lines, placed on the program loaded.
    Outcome placeBreakpoints(const std::vector<LineBreakpoint>& wanted);

    // The simulated board's inputs.
    Outcome typeKey(board::Key key);
    Outcome pressKey(board::Key key);
    Outcome releaseKey(board::Key key);
    // The reset key: the debugger knows at once that the board no longer holds the program.
    Outcome pressResetKey();
    // The reset key pressed on the board's own panel.
    Outcome noticeBoardReset();
    // What a message offers when a program cannot be stopped: the reset key, then Reset.
    Outcome resetBoardAndReload();
    // A program that runs on the simulated board, its values as they stand now (the views
    // marked live); the views as they are otherwise.
    Outcome live();
    // Whether the simulated board runs on its own: the program runs, or the monitor does
    // after a reset, or a program that does not answer. Not while the monitor holds the
    // program, nor before one is loaded.
    bool boardRunsFree() const;
    Outcome setKnob(int knob, int value);
    Outcome setPinSwitch(int port, int bit, bool high);
    // The simulated board as it shows itself now; none on a real board.
    std::optional<board::BoardView> boardView() const;
    board::BoardAccess* simulatedBoard() const { return simulated_; }

    Actions actions() const;
    DebugState state() const { return core_.state(); }
    bool running() const { return core_.stopEnabled(); }
    bool hasSourceLines() const { return !core_.listing().empty(); }
    // The breakpoints with the lines of the file they stand on.
    std::vector<BreakpointView> breakpoints() const;
    std::optional<board::BoardAccess::StopwatchReading> stopwatch() { return core_.stopwatch(); }

    // Why an action that is not available now was refused: "not available now (state Idle)".
    std::string notAvailable() const;
    static const char* const NO_BOARD;

private:
    // Carries an operation out and answers what it did.
    template <class Body> Outcome act(Body body);
    // A command of the core's for a program that is held; refused otherwise.
    Outcome whileHeld(void (DebuggerCore::*command)());
    // An input of the simulated board's; refused on a real board.
    template <class Body> Outcome onBoard(Body body);
    Outcome refuse(std::string why);
    Outcome outcome();
    void sayBoardHints();
    SessionViews views();
    Outcome breakpointChange(const std::string& why);
    // The history: begun again at a load, a point added where an operation left the program
    // held anew, the points of a future an input dropped forgotten.
    void startHistory();
    void recordPoint();
    std::optional<Timeline> timeline() const;
    // The program held by the simulated board's monitor: the state the history records.
    bool heldOnSimulatedBoard() const;

    void showMessage(const std::string& text, const std::string& caption) override;
    void showProgram(const ListContents& lines) override { program_ = lines; }
    void showRam(const RamView& ram) override { ram_ = ram; }
    void showRegisters(const RegisterTexts& values) override { registers_ = values; }
    void showStack(const ListContents& lines) override { stack_ = lines; }
    void setViewsEnabled(bool) override {}
    void boardIdentified(int port, const std::string& identification) override;
    void showSource(const ListContents& lines, const std::string& where) override {
        source_ = lines;
        where_ = where;
    }
    void showNote(const std::string& text) override;
    void showOffer(const std::string& text, const std::string& caption, Offer offer) override;

    TarnikRS& link_;
    board::BoardAccess* simulated_;
    DebuggerCore core_;
    // The views as the core last showed them.
    ListContents program_;
    std::optional<RamView> ram_; // none before the first
    RegisterTexts registers_;
    ListContents stack_;
    ListContents source_;
    std::string where_;
    std::vector<Said> said_;     // by the operation under way
    std::uint8_t hintsSaid_ = 0; // the board's LcdHint bits said already
    struct Point {
        board::BoardAccess::HistoryMark mark;
        TimelinePoint at;
        DebuggerCore::HeldProgram held;
        bool sameProgram(const Point& other) const;
    };
    std::vector<Point> points_;
    std::size_t current_ = 0;
};

} // namespace tarnik
