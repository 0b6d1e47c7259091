// The debugger's breakpoints, and the runs that stop at them. The monitor of this package
// plants a trap at each (or traces a run where a trap would cover code the program may jump
// to); a board's own monitor knows one address at a time, its run to an address, and Run
// stops only at the first breakpoint there.
#include "common/texts.h"
#include "debugger/app/debugger_core.h"

#include <algorithm>
#include <cstdio>

namespace tarnik {

namespace {

// A listed line without its comment and the blanks round it.
std::string statementOf(const std::string& text) {
    // Cuts at the first ';', where a listed line's comment begins, then trims spaces and tabs from
    // both ends: "  MOV A,#01H ; load" gives "MOV A,#01H". With no ';' the whole text is kept, and
    // a line of blanks gives the empty string.
    std::string statement = text.substr(0, text.find(';'));
    std::size_t first = statement.find_first_not_of(" \t");
    std::size_t last = statement.find_last_not_of(" \t");
    return first == std::string::npos ? "" : statement.substr(first, last - first + 1);
}

} // namespace

// Refuses an address past the first byte of a listed instruction but before its end: for a 3-byte
// instruction at 0100H, 0101H and 0102H are refused while 0100H and 0103H pass. Addresses no code
// line covers are accepted, and the breakpoint keeps the file line of its address, or 0 when no
// line has it.
std::string DebuggerCore::setBreakpoint(std::uint16_t address) {
    // Where the listing says which instruction covers the address, one begins there.
    for (std::size_t i = 0; i < listing_.lines().size(); ++i) {
        const SourceLine& line = listing_.lines()[i];
        if (listing_.isCode(i) && address > line.address &&
            address < line.address + line.bytes.size()) {
            return say("%1H is inside the instruction at %2H (line %3: %4): a breakpoint goes "
                       "where an instruction begins.",
                       {hex4(address), hex4(line.address), std::to_string(line.fileLine),
                        statementOf(line.text)});
        }
    }
    return breakpoints_.add(address, fileLineOf(address));
}

// An existing breakpoint is removed and the empty string returned; only an absent one goes through
// setBreakpoint and its check.
std::string DebuggerCore::toggleBreakpoint(std::uint16_t address) {
    if (breakpoints_.remove(address)) {
        return "";
    }
    return setBreakpoint(address);
}

// The breakpoint records n, the line asked for, even when its instruction begins on a later line.
std::string DebuggerCore::setBreakpointAtFileLine(int n) {
    std::optional<std::uint16_t> address = breakpointAddressOfLine(n);
    if (!address) {
        return say("Line %1 has no instruction, nor any line after it.", {std::to_string(n)});
    }
    return breakpoints_.add(*address, n);
}

// Removes only when the line resolves to an address that holds a breakpoint; otherwise it sets
// one, so a line with no instruction reaches the message of setBreakpointAtFileLine.
std::string DebuggerCore::toggleBreakpointAtFileLine(int n) {
    std::optional<std::uint16_t> address = breakpointAddressOfLine(n);
    if (address && breakpoints_.remove(*address)) {
        return "";
    }
    return setBreakpointAtFileLine(n);
}

// A row outside the shown listing does nothing and returns the empty string. Lines written in the
// file (depth 0) go by their file line.
std::string DebuggerCore::toggleBreakpointAtSourceRow(int row) {
    std::optional<std::size_t> line = sourceLineAtRow(row);
    if (!line) {
        return "";
    }
    const SourceLine& shown = listing_.lines()[*line];
    if (shown.depth == 0) {
        return toggleBreakpointAtFileLine(shown.fileLine);
    }
    // A line of a macro's expansion: its own code, or the next.
    for (std::size_t i = *line; i < listing_.lines().size(); ++i) {
        if (listing_.isCode(i)) {
            return toggleBreakpoint(listing_.lines()[i].address);
        }
    }
    return say("No instruction follows this line.");
}

// Rows are those of the disassembly view; a row outside its count returns the empty string without
// touching any breakpoint.
std::string DebuggerCore::toggleBreakpointAtProgramRow(int row) {
    if (row < 0 || row >= disassemblyView_.count()) {
        return "";
    }
    return toggleBreakpoint(disassemblyView_.line(row).address);
}

bool DebuggerCore::removeBreakpoint(std::uint16_t address) {
    return breakpoints_.remove(address);
}

void DebuggerCore::removeAllBreakpoints() {
    breakpoints_.clear();
}

bool DebuggerCore::enableBreakpoint(std::uint16_t address, bool enabled) {
    return breakpoints_.enable(address, enabled);
}

// Returns 0 for an address that no listed line covers.
int DebuggerCore::fileLineOf(std::uint16_t address) const {
    std::optional<std::size_t> line = listing_.lineAt(address);
    return line ? listing_.lines()[*line].fileLine : 0;
}

// Only a code row can show a breakpoint: any other row returns nullptr even when the instruction
// after it has one. The search is linear over all breakpoints.
const Breakpoint* DebuggerCore::breakpointAtSourceRow(int row) const {
    std::optional<std::size_t> line = sourceLineAtRow(row);
    if (!line || !listing_.isCode(*line)) {
        return nullptr;
    }
    for (const Breakpoint& b : breakpoints_.all()) {
        if (b.address == listing_.lines()[*line].address) {
            return &b;
        }
    }
    return nullptr;
}

const Breakpoint* DebuggerCore::breakpointAtProgramRow(int row) const {
    if (row < 0 || row >= disassemblyView_.count()) {
        return nullptr;
    }
    for (const Breakpoint& b : breakpoints_.all()) {
        if (b.address == disassemblyView_.line(row).address) {
            return &b;
        }
    }
    return nullptr;
}

// Serves both setting by line and, as the function handed to placeAgain and place, the placing of
// breakpoints by line; nullopt when codeLineFor finds no code line for n.
std::optional<std::uint16_t> DebuggerCore::breakpointAddressOfLine(int n) const {
    std::optional<std::size_t> line = listing_.codeLineFor(n);
    if (!line) {
        return std::nullopt;
    }
    return listing_.lines()[*line].address;
}

// The program assembled again: a breakpoint set on a line follows the line.
void DebuggerCore::placeBreakpointsAgain() {
    // arrivals_ is worked out from the new program and listing, since runToSlots checks its traps
    // against it.
    arrivals_ = arrivalPoints(program_, listing_);
    breakpoints_.placeAgain([this](int n) { return breakpointAddressOfLine(n); });
}

// Each wanted line becomes a breakpoint with address 0, its enabled flag and its line; place is
// given breakpointAddressOfLine to resolve the lines.
void DebuggerCore::placeBreakpointsOnLines(const std::vector<LineBreakpoint>& wanted) {
    std::vector<Breakpoint> list;
    for (const LineBreakpoint& w : wanted) {
        list.push_back(Breakpoint{0, w.enabled, w.line});
    }
    breakpoints_.place(list, [this](int n) { return breakpointAddressOfLine(n); });
}

// Asked of the link once and kept in extras_; identifyBoard clears it, so each board found is
// asked anew.
bool DebuggerCore::hasExtras() {
    if (!extras_) {
        extras_ = link_.queryExtras();
    }
    return extras_->known;
}

// Said once per identified board: identifyBoard clears toldPlainMonitor_.
void DebuggerCore::tellPlainMonitor(const std::string& what) {
    if (toldPlainMonitor_) {
        return;
    }
    toldPlainMonitor_ = true;
    message(say("The monitor in this board's EPROM has no breakpoints and cannot change values: "
                "%1\n\nThe simulated board (tarnik --sim) and the page have the monitor that "
                "does both.\n",
                {what}),
            say(" Tarnik "));
}

// Runs to target, or with NO_TARGET until a breakpoint, and records in runBreakpoints_ the
// addresses finishRun turns a completion code back into. A board without extras is sent one run to
// an address; one with extras gets every enabled breakpoint as a slot, with the target added last.
void DebuggerCore::runToSlots(std::uint16_t target) {
    guarded([this, target] {
        if (!checkControl()) {
            return;
        }
        // Kept for statusText and startWaiting while the run waits.
        runAwaits_ = awaitedBy(target);
        if (!hasExtras()) {
            std::vector<std::uint16_t> enabled = breakpoints_.enabledAddresses();
            if (target != TarnikRS::NO_TARGET || enabled.empty()) {
                tellPlainMonitor(say("Next line and Run to cursor go on past your breakpoints."));
            } else {
                tellPlainMonitor(say("Run stops at the first of them only, %1H, through the "
                                     "monitor's run to an address.",
                                     {hex4(enabled[0])}));
            }
            // A plain monitor stops at one address only: the target when there is one, else the
            // first enabled breakpoint, which then is the only one finishRun can report.
            std::uint16_t address = target != TarnikRS::NO_TARGET ? target : enabled.front();
            runBreakpoints_ = target != TarnikRS::NO_TARGET
                                  ? std::vector<std::uint16_t>{}
                                  : std::vector<std::uint16_t>{enabled.front()};
            runTarget_ = address;
            link_.runTo(address);
        } else {
            // Breakpoints come first so slot i answers with 0x30 + i, the index finishRun reads
            // into runBreakpoints_; the target sits at the end. Breakpoints 0120H and 0200H with
            // target 0150H give slots 0120H, 0200H, 0150H, and a stop at 0200H is code 0x31.
            runBreakpoints_ = breakpoints_.enabledAddresses();
            std::vector<std::uint16_t> slots = runBreakpoints_;
            if (target != TarnikRS::NO_TARGET) {
                slots.push_back(target);
            }
            // A trap where the program stands would hold it before it moved, one just before
            // it would be run into half way: a few steps first take the program clear of them.
            auto underTrap = [&slots](std::uint16_t pc) {
                // A trap covers three bytes from its slot: for a slot at 0100H, a pc of 0100H to
                // 0102H counts as under it.
                return std::any_of(slots.begin(), slots.end(),
                                   [pc](std::uint16_t s) { return pc >= s && pc < s + 3; });
            };
            // At most three steps are taken; a program still under a trap after them runs on from
            // there.
            for (int steps = 0; steps < 3 && underTrap(link_.pc); ++steps) {
                link_.step();
                // A step that lands on a slot ends the run at once: a pc equal to the target gives
                // 0x06 even when a breakpoint shares the address, any other slot 0x30 plus its
                // index.
                auto at = std::find(slots.begin(), slots.end(), link_.pc);
                if (at != slots.end()) {
                    finishRun(link_.pc == target
                                  ? 0x06
                                  : static_cast<std::uint8_t>(0x30 + (at - slots.begin())));
                    return;
                }
            }
            // The note is given once per loaded program: programLoaded clears toldTracedRun_.
            std::optional<UnsafeTrap> unsafe = unsafeTrap(slots, link_.pc, arrivals_);
            if (unsafe && !toldTracedRun_) {
                toldTracedRun_ = true;
                ui_.showNote(say("This run goes slower: the program may jump to %1H, right after "
                                 "the stop at %2H, so the debugger watches it one instruction at "
                                 "a time.",
                                 {hex4(unsafe->covered), hex4(unsafe->slot)}));
            }
            if (!link_.setBreakpoints(runBreakpoints_)) {
                throw TarnikCommErr();
            }
            runTarget_ = target;
            // The second argument asks for the traced run when a slot lies where the program may
            // arrive.
            link_.runToSlots(target, unsafe.has_value());
        }
        // A completion byte already there ends the run now; otherwise, with a port still open, the
        // window's timer polls for it through waitTick.
        std::uint8_t done = 0;
        if (link_.read(1, &done) == 1) {
            finishRun(done);
        } else if (link_.portNumber() == 0) {
            throw TarnikCommErr(); // the port failed: no completion byte can come
        } else {
            startWaiting();
        }
    });
}

// Turns the completion byte into the breakpoint stopped at: 0x30 + i names runBreakpoints_[i], and
// any lower code means no breakpoint. A run from the plain monitor with one breakpoint counts as
// stopped there when pc equals it, and statusText then shows "Breakpoint at" in the Stepping
// state.
void DebuggerCore::finishRun(std::uint8_t completion) {
    link_.readState();
    stoppedAt_.reset();
    std::size_t n = completion >= 0x30 ? completion - 0x30U : runBreakpoints_.size();
    if (n < runBreakpoints_.size()) {
        stoppedAt_ = runBreakpoints_[n];
    } else if (runBreakpoints_.size() == 1 && link_.pc == runBreakpoints_[0]) {
        stoppedAt_ = link_.pc; // a board's own monitor: its run to the one breakpoint
    }
    setWaitTimer(false);
    refreshAll();
    setState(DebugState::Stepping);
}

} // namespace tarnik
