// The page's debugging session: the typed session on the simulated board in the board's own
// time, and what the page needs besides. The program in the editor is assembled in memory
// and loaded, with the editor's breakpoints, whenever the board does not have it as it
// stands; every call answers JSON, one call a user's action.
#pragma once

#include "debugger/app/simulated_session.h"
#include "debugger/link/tarnik_rs.h"
#include "web/engine/engine_json.h"
#include "web/engine/listing_window.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnik {

// The last part of a name: the page names files, never folders.
std::string baseName(const std::string& name);

// A real board behind a line the page hands over (the browser's serial port), named portName
// in the status line: COM1, and only COM1. pause: the protocol's pauses, in the line's time.
struct PortLine {
    InProcessLine& line;
    TarnikRS::Pause pause;
    std::string portName;
};

class EngineSession {
public:
    // The simulated board.
    explicit EngineSession(const board::Eprom& eprom);
    explicit EngineSession(const PortLine& port);
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
    ~EngineSession();

    // The program in the editor as it stands.
    struct Editor {
        std::string name; // counter.asm
        std::string text;
        std::vector<LineBreakpoint> breakpoints; // as the editor keeps them on its lines
        int cursorLine = 0;
    };
    enum class Action {
        Show,
        Reset,
        Step,
        StepOver,
        StepOverTarnik,
        NextLine,
        RunToCursor,
        Run,
        Stop,
        ResetBoard, // the board's reset key, then Reset: a program that cannot be stopped
        Connect,    // finds the board and says which it is
        StepBack,   // the program held as it was before the last step
        RunBack,    // back to the last breakpoint before, or to where the recording starts
    };
    // {outcome, holds, assembly}: assembly when the editor's program was assembled to be
    // loaded (its listing then goes to listing), else false; holds, whether the board has the
    // editor's program as it stands.
    std::string act(Action action, const Editor& editor, ListingWindow& listing);
    // The whole board back (or forward) at a point of the timeline: the program loaded, as it
    // was, whatever the editor holds now.
    std::string goToPoint(int index) { return answer(session().goToPoint(index)); }
    // The editor's text changed: the board's program is no longer the one it shows.
    void edited() { holds_ = false; }

    enum class BreakpointChange { Toggle, Set, Delete, Enable, Disable, DeleteAll };
    // On a line of the editor's file (its code, or the next instruction); refused while the
    // board does not have the program as the editor shows it (the editor keeps the breakpoint
    // until the next load places it).
    std::string breakpointAtLine(int line, BreakpointChange change);
    std::string breakpoint(int address, BreakpointChange change);
    std::string setValue(const std::string& name, const std::string& value);
    enum class Input { Press, Release, ResetKey, Knob, Switch };
    // Press and Release: a key by its number; Knob: knob a to b; Switch: pin b of port a to c.
    std::string boardInput(Input input, int a, int b, int c);
    std::string resetStopwatch();
    // {refusal, rows: [...], note}, from the address as typed.
    std::string externalData(const std::string& address, int count, bool ioPage);
    // The board as the eye sees it at a moment of the page's clock, the scope at the time
    // base asked for; null for a real board.
    std::string board(double milliseconds, int timeBase);
    // Board time passes as beside the window while the board runs on its own (a program runs,
    // or the monitor after a reset): a run towards a line is looked at every 200 ms, on a real
    // board as on the simulated one. {running, ended}: ended, the outcome of the run that
    // ended, or null.
    std::string advance(double milliseconds);
    // A program that runs: its values as they stand now.
    std::string live();

private:
    // The outcome with the page's actions and whether the board holds the editor's program.
    std::string answer(const Outcome& outcome, const tasm::TextAssembly* assembly = nullptr,
                       int listingLines = 0);
    Outcome carryOut(Action action, int cursorLine);
    DebugSession& session();

    struct RealBoard;
    std::unique_ptr<SimulatedSession> simulated_; // or
    std::unique_ptr<RealBoard> real_;
    bool holds_ = false; // the board has the editor's program as it stands
};

} // namespace tarnik
