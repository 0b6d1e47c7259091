/*
 * EngineSession drives one DebugSession, running either on a SimulatedSession built from an EPROM
 * or on a RealBoard reached through a port. session() returns whichever of the two the constructor
 * made. Each public method carries out one page request and returns JSON from answer: the outcome,
 * holds_, and the assembly when one was just made. holds_ becomes true once act has assembled and
 * loaded the editor's text; until then, act loads the program first when a button needs it.
 * advance moves time forward: a simulated board runs for the given time, while for a real board
 * the calls count toward the window's timer ticks.
 */
#include "engine_session.h"

#include "common/texts.h"
#include "debugger/app/typed_number.h"

#include <algorithm>

namespace tarnik {

namespace {

// Board time one call may let pass: a page that slept long does not catch up at once.
constexpr double LONGEST_ADVANCE_MS = 1000;
// On a real board, runEnded is asked at most once per 200 ms of the page's time.
constexpr double WINDOW_TICK_MS = 200; // the window's timer

// Copies each listed line into a SourceLine, field by field, keeping the listing's order.
std::vector<SourceLine> sourceLines(const std::vector<tasm::ListedLine>& listed) {
    std::vector<SourceLine> lines;
    lines.reserve(listed.size());
    for (const tasm::ListedLine& l : listed) {
        lines.push_back({l.number, l.depth, l.fileLine, l.hasAddress, l.address, l.bytes, l.text});
    }
    return lines;
}

// Drops the last extension. "prog.a51" gives "prog" and "a.b.c" gives "a.b". A name with no dot,
// or whose only dot is first (".asm"), stays whole.
std::string stemOf(const std::string& name) {
    std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The earlier messages go first, so the page reads them in the order they happened.
void prepend(std::vector<Said>& said, const std::vector<Said>& before) {
    said.insert(said.begin(), before.begin(), before.end());
}

} // namespace

// With no separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
// kept. "dir/x.a51" and "x.a51" both give "x.a51".
std::string baseName(const std::string& name) {
    return name.substr(name.find_last_of("/\\") + 1);
}

// link is declared before session, so it is constructed first and already exists when it is handed
// to session's constructor.
struct EngineSession::RealBoard {
    explicit RealBoard(const PortLine& port)
        : link(portsNamed(port.portName), port.pause, &port.line), session(link) {
        session.setSearchedPorts(0x01);
    }
    static PortMap portsNamed(const std::string& name) {
        PortMap ports;
        ports.set(1, name);
        return ports;
    }

    TarnikRS link;
    DebugSession session;
    double sinceTick = 0; // milliseconds since the window's timer last ticked
};

EngineSession::EngineSession(const board::Eprom& eprom)
    : simulated_(std::make_unique<SimulatedSession>(eprom)) {}

EngineSession::EngineSession(const PortLine& port) : real_(std::make_unique<RealBoard>(port)) {}

EngineSession::~EngineSession() = default;

// Each constructor sets exactly one of simulated_ and real_.
DebugSession& EngineSession::session() {
    return simulated_ ? simulated_->session() : real_->session;
}

std::string EngineSession::answer(const Outcome& outcome, const tasm::TextAssembly* assembly,
                                  int listingLines) {
    // A program not loaded as the editor shows it is loaded by any of the buttons first.
    PageActions page;
    // Reset and step stay pressable while the board lacks the editor's program, because pressing
    // either one loads it. Breakpoints, setValue and readExternal need the loaded program. Stop
    // and back pass through unchanged.
    page.reset = !holds_ || outcome.actions.reset;
    page.step = !holds_ || outcome.actions.step;
    page.stop = outcome.actions.stop;
    page.breakpoints = holds_ && outcome.actions.breakpoints;
    page.setValue = holds_ && outcome.actions.setValue;
    page.readExternal = holds_ && outcome.actions.readExternal;
    page.back = outcome.actions.back;
    JsonWriter json;
    json.beginObject().key("outcome");
    writeOutcome(json, outcome, page);
    // "assembly" is false unless this request assembled the editor's text.
    json.member("holds", holds_).key("assembly");
    if (assembly != nullptr) {
        writeAssembly(json, *assembly, listingLines);
    } else {
        json.value(false);
    }
    return json.endObject().text();
}

// Maps each action to one session call. Only RunToCursor uses cursorLine. A value outside the enum
// falls back to show.
Outcome EngineSession::carryOut(Action action, int cursorLine) {
    DebugSession& s = session();
    switch (action) {
    case Action::Show: return s.show();
    case Action::Connect: return s.connect();
    case Action::Reset: return s.reloadProgram();
    case Action::Step: return s.step();
    case Action::StepOver: return s.stepOver();
    case Action::StepOverTarnik: return s.stepOverTarnik();
    case Action::NextLine: return s.nextLine();
    case Action::RunToCursor: return s.runToLine(cursorLine);
    case Action::Run: return s.run();
    case Action::Stop: return s.stop();
    case Action::ResetBoard: return s.resetBoardAndReload();
    case Action::StepBack: return s.stepBack();
    case Action::RunBack: return s.runBack();
    }
    return s.show();
}

std::string EngineSession::act(Action action, const Editor& editor, ListingWindow& listing) {
    DebugSession& s = session();
    // Without a loaded program, the reset key is pressed and the request continues as a Reset, so
    // the load below follows.
    if (action == Action::ResetBoard && !holds_) {
        s.pressResetKey(); // the load that follows says what happened
        action = Action::Reset;
    }
    // Going back is in the program loaded, whatever the editor holds now.
    if (holds_ || action == Action::Show || action == Action::Stop || action == Action::Connect ||
        action == Action::StepBack || action == Action::RunBack) {
        return answer(carryOut(action, editor.cursorLine));
    }
    std::string name = baseName(editor.name);
    tasm::TextAssembly assembly =
        tasm::assembleInMemory(name, editor.text, {true, PAGE_DIAGNOSTICS});
    // The listing is kept before the status is checked, so a failed assembly's listing is still
    // shown and counted.
    listing.keep(std::move(assembly.listing));
    int listed = listing.lineCount();
    // With errors nothing is loaded and holds_ stays false. The answer carries the current views,
    // a refusal and the assembly with its diagnostics.
    if (assembly.status != tasm::RUN_CLEAN) {
        Outcome o = s.show();
        o.refusal = say("The program has errors: the report lists them.");
        return answer(o, &assembly, listed);
    }
    // The hex name comes from the stem: "prog.a51" gives "prog.hex".
    Outcome loaded =
        s.openProgram({stemOf(name) + ".hex", assembly.hex, sourceLines(assembly.lines)});
    // If loading did not end in Stepping, holds_ stays false and the load's own outcome is the
    // answer.
    if (loaded.views.state != DebugState::Stepping) {
        return answer(loaded, &assembly, listed);
    }
    holds_ = true;
    Outcome placed = s.placeBreakpoints(editor.breakpoints);
    prepend(placed.said, loaded.said);
    // For Reset, the load itself did the reset, so no further action is taken.
    if (action == Action::Reset) {
        return answer(placed, &assembly, listed); // loading was the reset
    }
    // Any other button runs after the load. Its messages follow those of the load and of the
    // breakpoint placing.
    Outcome done = carryOut(action, editor.cursorLine);
    prepend(done.said, placed.said);
    return answer(done, &assembly, listed);
}

// Lines only map to addresses in a loaded program, so this refuses until holds_ is true. Changes
// other than toggle, set and delete just show the current state.
std::string EngineSession::breakpointAtLine(int line, BreakpointChange change) {
    DebugSession& s = session();
    if (!holds_) {
        Outcome o = s.show();
        o.refusal = say("The board does not have the program as it stands: the breakpoint is "
                        "placed when it is loaded.");
        return answer(o);
    }
    switch (change) {
    case BreakpointChange::Toggle: return answer(s.toggleBreakpointAtLine(line));
    case BreakpointChange::Set: return answer(s.setBreakpointAtLine(line));
    case BreakpointChange::Delete: return answer(s.deleteBreakpointAtLine(line));
    default: return answer(s.show());
    }
}

std::string EngineSession::breakpoint(int address, BreakpointChange change) {
    DebugSession& s = session();
    // The address is cut to 16 bits, so 0x10005 becomes 0x0005.
    auto a = static_cast<std::uint16_t>(address);
    switch (change) {
    case BreakpointChange::Toggle: return answer(s.toggleBreakpoint(a));
    case BreakpointChange::Set: return answer(s.setBreakpoint(a));
    case BreakpointChange::Delete: return answer(s.deleteBreakpoint(a));
    case BreakpointChange::Enable: return answer(s.enableBreakpoint(a, true));
    case BreakpointChange::Disable: return answer(s.enableBreakpoint(a, false));
    case BreakpointChange::DeleteAll: return answer(s.deleteAllBreakpoints());
    }
    return answer(s.show());
}

std::string EngineSession::setValue(const std::string& name, const std::string& value) {
    return answer(session().setValue(name, value));
}

std::string EngineSession::boardInput(Input input, int a, int b, int c) {
    DebugSession& s = session();
    switch (input) {
    case Input::Press:
    case Input::Release:
        // The key index is checked against KEY_COUNT before a Key is built. Knob and switch
        // arguments are passed on unchecked here, and a nonzero c means the switch is on.
        if (a < 0 || a >= board::KEY_COUNT) {
            Outcome o = s.show();
            o.refusal = say("there is no such key");
            return answer(o);
        }
        return answer(input == Input::Press ? s.pressKey(board::Key{a})
                                            : s.releaseKey(board::Key{a}));
    case Input::ResetKey: return answer(s.pressResetKey());
    case Input::Knob: return answer(s.setKnob(a, b));
    case Input::Switch: return answer(s.setPinSwitch(a, b, c != 0));
    }
    return answer(s.show());
}

std::string EngineSession::resetStopwatch() {
    return answer(session().resetStopwatch());
}

std::string EngineSession::externalData(const std::string& address, int count, bool ioPage) {
    JsonWriter json;
    std::optional<long> from = typedNumber(address);
    // A missing number or one above 0xFFFF is refused with empty rows and an empty note, keeping
    // the normal answer's shape.
    if (!from || *from > 0xFFFF) {
        return json.beginObject()
            .member("refusal",
                    say("which address? An address is 0 to FFFF: %1", {say(NUMBER_RULE)}))
            .key("rows")
            .beginArray()
            .endArray()
            .member("note", "")
            .endObject()
            .text();
    }
    ExternalData data = session().readExternal(static_cast<std::uint16_t>(*from), count, ioPage);
    json.beginObject().member("refusal", data.outcome.refusal).key("rows").beginArray();
    for (const std::string& row : data.rows) {
        json.value(row);
    }
    return json.endArray().member("note", data.note).endObject().text();
}

std::string EngineSession::board(double milliseconds, int timeBase) {
    JsonWriter json;
    // A real board has no simulated view to show, so the answer is null.
    if (!simulated_) {
        return json.raw("null").text();
    }
    // The time base is set before the view is taken, so the scope columns already follow it.
    simulated_->line().setScopeTimeBase(timeBase);
    writeBoard(json, simulated_->line().view(), milliseconds);
    return json.text();
}

std::string EngineSession::advance(double milliseconds) {
    std::optional<Outcome> ended;
    // Clamps the time to the range 0 to 1000 ms: 5000 becomes 1000 and -3 becomes 0.
    double ms = std::min(std::max(milliseconds, 0.0), LONGEST_ADVANCE_MS);
    // A simulated board only advances while it runs free and some time has passed.
    if (simulated_ && session().boardRunsFree() && ms > 0) {
        ended = simulated_->advanceAsWindow(
            std::chrono::microseconds(static_cast<long long>(ms * 1000)));
    } else if (real_) {
        // The board keeps its own time: the page's clock says when the window's timer ticks.
        real_->sinceTick += ms;
        // For example, with the page calling every 16 ms, sinceTick reaches 208 on the 13th call.
        // It is then reset to 0, dropping the 8 ms excess, and runEnded is asked.
        if (real_->sinceTick >= WINDOW_TICK_MS) {
            real_->sinceTick = 0;
            ended = session().runEnded();
        }
    }
    JsonWriter json;
    json.beginObject().member("running", session().running()).key("ended");
    if (ended) {
        // When a run has ended, the full outcome answer is embedded as raw JSON; otherwise "ended"
        // is false.
        json.raw(answer(*ended));
    } else {
        json.value(false);
    }
    return json.endObject().text();
}

// Returns the session's live outcome in the same answer shape.
std::string EngineSession::live() {
    return answer(session().live());
}

} // namespace tarnik
