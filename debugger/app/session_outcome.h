// What one operation of the debugging session answers, the same to every front end: what it
// did or why it did nothing, what the debugger said on the way, which actions are available
// now, and the views as data. The console prints it, the window draws it, the page's engine
// hands it over as JSON.
#pragma once

#include "board/hardware/board_access.h"
#include "debugger/app/debug_state.h"
#include "debugger/app/views.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnik {

// Which of the debugger's actions can be taken now: the buttons, menus and commands.
struct Actions {
    bool reset = false;        // a program is loaded: load it again and start over
    bool step = false;         // the program is held: Step, Step over, Next line, Run, Run to
    bool stop = false;         // the program runs
    bool breakpoints = false;  // a program is loaded
    bool setValue = false;     // the program is held
    bool readExternal = false; // the program is held
    bool waiting = false;      // a run towards an address: wait() looks every 200 ms
    bool board = false;        // a simulated board: its keys, knobs, switches and stopwatch
    bool back = false;         // the simulated board holds the program with a past: Step back
    bool operator==(const Actions&) const = default;
};

// A breakpoint's mark beside a row.
enum class BreakMark : std::uint8_t { None, Enabled, Disabled };

struct ProgramRow {
    std::uint16_t address = 0;
    BreakMark mark = BreakMark::None;
};

struct SourceRow {
    int fileLine = 0;                     // of the student's file; for an expansion, of the call
    std::optional<std::uint16_t> address; // the line's own, when the listing gives it one
    std::optional<std::uint16_t> runTo;   // where Run to cursor from this row goes
    BreakMark mark = BreakMark::None;
};

struct BreakpointView {
    std::uint16_t address = 0;
    int line = 0; // of the file; 0 for none
    bool enabled = true;
    std::string text; // the listed line it stands on, label and all; empty for none
};

// The simulated board's recorded past: every point where the program was held, oldest first
// (the first where it was loaded), and the one the board stands at.
struct TimelinePoint {
    std::uint64_t boardCycles = 0;  // the board's time since power-on
    std::uint64_t instructions = 0; // the program's own since power-on
    std::uint16_t pc = 0;
};
struct Timeline {
    std::vector<TimelinePoint> points;
    int current = -1;
    std::size_t bytes = 0; // the board's history kept, and at most
    std::size_t budget = 0;
};

struct SessionViews {
    DebugState state = DebugState::Idle;
    std::string status;  // file, port, board and state
    bool enabled = true; // false: greyed, the values are not the program's now
    ListContents program;
    std::vector<ProgramRow> programRows;
    RamView ram;
    ListContents ramRows;
    RegisterTexts registers;
    ListContents stack;
    ListContents source;
    std::vector<SourceRow> sourceRows;
    std::string where;  // "in DELAY_MS, monitor" when the program is in no line of the source
    int line = 0;       // the file's line about to run; 0 for none
    int callerLine = 0; // in a routine without lines: the line that called it
    std::vector<BreakpointView> breakpoints;
    std::optional<std::uint16_t> stoppedAt; // the breakpoint the program stopped at
    // The simulated board's stopwatch; none on a real board.
    std::optional<board::BoardAccess::StopwatchReading> stopwatch;
    // The values of a program that runs on the simulated board, as it stands now.
    bool live = false;
    // None on a real board, which cannot step back.
    std::optional<Timeline> timeline;
};

// Something the debugger said while it carried an operation out, in order.
struct Said {
    enum class Kind : std::uint8_t {
        Board,   // the board answered: "Tarnik 2.2 on COM1 (/dev/ttyS0)"
        Message, // a message box: caption and text
        Note,    // a line for the status bar
    };
    Kind kind = Kind::Note;
    std::string caption;
    std::string text;
    Offer offer = Offer::None; // a message's: what it offers to do at one click
};

struct Outcome {
    bool refused() const { return !refusal.empty(); }
    std::string refusal; // why nothing was done; empty when the operation was carried out
    std::string answer;  // what it did, when it says so: "30H = 55H (85.)"
    std::vector<Said> said;
    Actions actions;
    SessionViews views;
};

// Machine cycles as the time they take, in µs, ms or s as the size asks: "13.0 µs",
// "1.339 ms", "2.3685 s".
std::string durationText(std::uint64_t cycles);
// The timeline's point as its strip says it: "point 3 of 12: 1.2345 s on the board, 57
// instructions of the program; 0.3 of 64 MB kept".
std::string timelineText(const Timeline& timeline);
// The stopwatch as the status bars show it: "1234 cycles = 1.339 ms (last 12 = 13.0 µs)".
std::string stopwatchText(const board::BoardAccess::StopwatchReading& reading);

} // namespace tarnik
