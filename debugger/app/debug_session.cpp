/*
 * Wraps a DebuggerCore in calls that each answer one Outcome, holding the messages said, the
 * actions now available and the views. act clears what was said, runs the operation, records a
 * timeline point and gathers the Outcome. refuse answers the same views with a refusal and does
 * nothing. The session is the core's DebuggerInterface, so whatever the core shows during an
 * operation lands in said_ or in the cached views that views() later copies out. On a simulated
 * board it also keeps a timeline of Points, each pairing a board history mark with the held
 * program, which stepBack, runBack and goToPoint restore.
 */
#include "debug_session.h"

#include "common/texts.h"

#include <algorithm>
#include <cstdio>

namespace tarnik {

const char* const DebugSession::NO_BOARD =
    keyText("there is no simulated board (start tarnik with --sim)");
const char* const DebugSession::REAL_BOARD_CANNOT_GO_BACK = keyText(
    "a real board cannot step back: only the simulated board keeps its past (tarnik --sim)");

namespace {
const char* const NO_SOURCE_LINES =
    keyText("there are no source lines (no listing beside the HEX file)");
const char* const NO_BREAKPOINT = keyText("there is no breakpoint there (breaks lists them)");
const char* const AT_THE_START =
    keyText("this is where the recording starts: there is nothing before it");
const char* const NEW_FUTURE =
    keyText("A new input after going back: what was recorded after this point is dropped.");
// External addresses from FF00H up form the I/O page, which readExternal reads only when the
// caller asks for it explicitly.
constexpr std::uint16_t IO_PAGE = 0xFF00;
} // namespace

// Picks the unit by size. Below 1000 µs it shows one decimal in µs, below a million µs it shows
// milliseconds with three decimals, and otherwise seconds with four. For example, 2500 µs gives
// "2.500 ms".
std::string durationText(std::uint64_t cycles) {
    double us = DebuggerCore::microseconds(cycles);
    char text[48];
    if (us < 1000.0) {
        std::snprintf(text, sizeof text, "%.1f \u00B5s", us);
    } else if (us < 1e6) {
        std::snprintf(text, sizeof text, "%.3f ms", us / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.4f s", us / 1e6);
    }
    return text;
}

// Shows both counts, the total and the count since the last stop, each as cycles and as time.
std::string stopwatchText(const board::BoardAccess::StopwatchReading& reading) {
    return say("%1 cycles = %2 (last %3 = %4)",
               {std::to_string(reading.total), durationText(reading.total),
                std::to_string(reading.sinceStop), durationText(reading.sinceStop)});
}

std::string timelineText(const Timeline& timeline) {
    // A current index of -1 means the timeline has no point yet.
    if (timeline.current < 0) {
        return say("nothing recorded yet: load a program");
    }
    const TimelinePoint& at = timeline.points[static_cast<std::size_t>(timeline.current)];
    char kept[32];
    // Kept bytes are shown in MiB with one decimal, dividing by 1<<20 = 1048576, so 3145728 bytes
    // shows "3.0". The budget is rounded to whole MB.
    std::snprintf(kept, sizeof kept, "%.1f", static_cast<double>(timeline.bytes) / (1 << 20));
    char budget[32];
    std::snprintf(budget, sizeof budget, "%.0f", static_cast<double>(timeline.budget) / (1 << 20));
    // The point number is 1-based: current 0 of 5 points reads "point 1 of 5".
    return say("point %1 of %2: %3 on the board, %4 instructions of the program; %5 of %6 MB kept",
               {std::to_string(timeline.current + 1), std::to_string(timeline.points.size()),
                durationText(at.boardCycles), std::to_string(at.instructions), kept, budget});
}

DebugSession::DebugSession(TarnikRS& link, board::BoardAccess* simulated)
    : link_(link), simulated_(simulated), core_(link, *this) {
    // With a simulated board the core searches only COM1 and is handed the board directly.
    if (simulated_ != nullptr) {
        core_.setSearchedPorts(0x01); // the simulated board is COM1, and only COM1
        core_.setSimulatedBoard(simulated_);
    }
}

// The order matters. said_ is cleared first so only this operation's messages reach the Outcome.
// recordPoint runs after the body so a step that left the program held adds its point. outcome
// comes last so the views it gathers show the result.
template <class Body> Outcome DebugSession::act(Body body) {
    said_.clear();
    body();
    recordPoint();
    return outcome();
}

// Clears the session's points and the board's history together, so a mark from an earlier program
// is never restored. Every load calls this first.
void DebugSession::startHistory() {
    points_.clear();
    current_ = 0;
    if (simulated_ != nullptr) {
        simulated_->clearHistory();
    }
}

// The same program state: what the debugger shows of it, and as many of its own instructions.
bool DebugSession::Point::sameProgram(const Point& other) const {
    // Board cycles are not compared, so two points that differ only in time spent outside the
    // program's instructions count as the same.
    return held.pc == other.held.pc && held.registers == other.held.registers &&
           held.ram == other.held.ram && at.instructions == other.at.instructions;
}

bool DebugSession::heldOnSimulatedBoard() const {
    // The history is recorded and restored only while the simulated board's monitor holds the
    // program (state Stepping).
    return simulated_ != nullptr && core_.state() == DebugState::Stepping;
}

void DebugSession::recordPoint() {
    if (simulated_ == nullptr) {
        return;
    }
    // When an input given after going back made the board drop its recorded future, the points
    // beyond current_ are cut to match and a note says so. This happens even when the program is
    // not held now.
    if (simulated_->historyFutureDropped() && current_ + 1 < points_.size()) {
        points_.resize(current_ + 1);
        showNote(say(NEW_FUTURE));
    }
    // Only a held program becomes a point; running or unconnected states add nothing.
    if (core_.state() != DebugState::Stepping) {
        return;
    }
    board::BoardAccess::StopwatchReading now = simulated_->stopwatch();
    // The mark starts at 0 and is taken only once the point is known to be new, so a repeated
    // state never costs a board history mark.
    Point point{0, {now.boardCycles, now.instructions, link_.pc}, core_.held()};
    if (!points_.empty() && points_[current_].sameProgram(point)) {
        return; // nothing the program holds has changed
    }
    // Forward again as before: the recorded future holds.
    if (current_ + 1 < points_.size() && points_[current_ + 1].sameProgram(point)) {
        ++current_;
        return;
    }
    // A step that leaves the recorded future replaces it: everything after current_ is cut before
    // the new point is appended.
    if (!points_.empty()) {
        points_.resize(current_ + 1);
    }
    point.mark = simulated_->markHistory();
    points_.push_back(std::move(point));
    // The oldest the budget has dropped.
    std::size_t kept = 0;
    // Counts the leading points whose marks the board no longer holds, but always keeps the
    // newest. For example, if the first two marks are gone, kept becomes 2 and both points are
    // erased.
    while (kept + 1 < points_.size() && !simulated_->historyHas(points_[kept].mark)) {
        ++kept;
    }
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(kept));
    // After any append the current point is always the newest.
    current_ = points_.size() - 1;
}

std::optional<Timeline> DebugSession::timeline() const {
    if (simulated_ == nullptr) {
        return std::nullopt;
    }
    Timeline t;
    for (const Point& p : points_) {
        t.points.push_back(p.at);
    }
    // current is -1 for an empty timeline, which timelineText reads as nothing recorded.
    t.current = points_.empty() ? -1 : static_cast<int>(current_);
    t.bytes = simulated_->historyBytes();
    t.budget = simulated_->historyBudget();
    return t;
}

Outcome DebugSession::goToPoint(int index) {
    if (simulated_ == nullptr) {
        return refuse(say(REAL_BOARD_CANNOT_GO_BACK));
    }
    if (!heldOnSimulatedBoard()) {
        return refuse(notAvailable());
    }
    if (index < 0 || index >= static_cast<int>(points_.size())) {
        return refuse(
            say("there is no such point: the timeline has %1", {std::to_string(points_.size())}));
    }
    auto at = static_cast<std::size_t>(index);
    // The board restores its own state first. If the mark is gone, that point and all points
    // before it are erased.
    if (!simulated_->restoreHistory(points_[at].mark)) {
        points_.erase(points_.begin(), points_.begin() + index + 1);
        // current_ shifts down by the number erased, at + 1. For example, current 5 and index 2
        // erase 3 points, so current becomes 2; the min clamps the result at 0.
        current_ = points_.empty() ? 0 : current_ - std::min(current_, at + 1);
        return refuse(say("that point was dropped to keep the history within its budget"));
    }
    // current_ is set inside the body so that recordPoint compares the state after returnTo
    // against the restored point rather than the one left behind.
    return act([this, at] {
        core_.returnTo(points_[at].held);
        current_ = at;
    });
}

Outcome DebugSession::stepBack() {
    // Refuses only at the first point while held; every other case, including a real board or a
    // program that is not held, is refused by goToPoint.
    if (heldOnSimulatedBoard() && current_ == 0) {
        return refuse(say(AT_THE_START));
    }
    return goToPoint(static_cast<int>(current_) - 1);
}

Outcome DebugSession::runBack() {
    if (heldOnSimulatedBoard() && current_ == 0) {
        return refuse(say(AT_THE_START));
    }
    // The search starts one point before the current one. For example, with current at 6 and an
    // enabled breakpoint on point 3's PC, `to` ends at 3.
    std::size_t to = current_ == 0 ? 0 : current_ - 1;
    // The walk stops at point 0 even without a breakpoint, which is where the recording starts.
    while (to > 0 && !core_.breakpoints().enabledAt(points_[to].at.pc)) {
        --to;
    }
    // Checked again because the loop also stops at 0, whose PC may or may not carry a breakpoint.
    // The result picks the answer. The empty check keeps an empty timeline from being indexed.
    bool onBreakpoint = !points_.empty() && core_.breakpoints().enabledAt(points_[to].at.pc);
    Outcome o = goToPoint(static_cast<int>(to));
    if (!o.refused()) {
        o.answer = onBreakpoint ? say("back to the breakpoint at %1H", {hex4(points_[to].at.pc)})
                                : say("back to the start of the recording");
    }
    return o;
}

Outcome DebugSession::refuse(std::string why) {
    // Discards anything said before the refusal. No history point is recorded, because nothing was
    // done.
    said_.clear();
    Outcome o = outcome();
    o.refusal = std::move(why);
    return o;
}

// What the simulated board's LCD took from the program but is most likely a mistake is said
// once in a session.
void DebugSession::sayBoardHints() {
    if (simulated_ == nullptr) {
        return;
    }
    std::uint8_t raised = simulated_->view().lcdHints;
    // fresh holds the raised bits not yet said. fresh & -fresh isolates its lowest set bit, and
    // fresh &= fresh - 1 clears that bit. For example, fresh 0b0110 notes hint 0b0010 and then
    // hint 0b0100.
    for (std::uint8_t fresh = raised & ~hintsSaid_; fresh != 0; fresh &= fresh - 1) {
        showNote(board::lcdHintText(static_cast<board::LcdHint>(fresh & -fresh)));
    }
    hintsSaid_ |= raised;
}

Outcome DebugSession::outcome() {
    // Board hints are said first so their notes travel in this Outcome.
    sayBoardHints();
    Outcome o;
    o.said = std::move(said_);
    // Cleared after the move so said_ is surely empty for the next operation.
    said_.clear();
    o.actions = actions();
    o.views = views();
    return o;
}

Actions DebugSession::actions() const {
    Actions a;
    a.reset = core_.resetEnabled();
    a.step = core_.traceEnabled();
    a.stop = core_.stopEnabled();
    // Breakpoint editing follows the core's Reset availability. Setting values and reading
    // external data follow its trace availability.
    a.breakpoints = core_.resetEnabled();
    a.setValue = core_.traceEnabled();
    a.readExternal = core_.traceEnabled();
    a.waiting = core_.waitTimerEnabled();
    a.board = simulated_ != nullptr;
    // Going back needs a held program on the simulated board and at least one point before the
    // current one.
    a.back = heldOnSimulatedBoard() && current_ > 0;
    return a;
}

std::string DebugSession::notAvailable() const {
    return say("not available now (state %1)", {say(stateName(core_.state()))});
}

std::vector<BreakpointView> DebugSession::breakpoints() const {
    std::vector<BreakpointView> list;
    for (const Breakpoint& b : core_.breakpoints().all()) {
        std::optional<std::size_t> at = core_.listing().lineAt(b.address);
        list.push_back({b.address, core_.fileLineOf(b.address), b.enabled,
                        at ? core_.listing().lines()[*at].text : ""});
    }
    return list;
}

namespace {
BreakMark markOf(const Breakpoint* b) {
    // Maps no breakpoint, an enabled one or a disabled one to the mark the views draw.
    return b == nullptr ? BreakMark::None : b->enabled ? BreakMark::Enabled : BreakMark::Disabled;
}
} // namespace

SessionViews DebugSession::views() {
    SessionViews v;
    v.state = core_.state();
    v.status = core_.statusText();
    v.enabled = core_.viewsEnabled();
    v.program = program_;
    for (int row = 0; row < static_cast<int>(program_.items.size()); ++row) {
        // Each program row carries the address the disassembly shows for it and its breakpoint
        // mark.
        v.programRows.push_back(
            {core_.disassemblyView().line(row).address, markOf(core_.breakpointAtProgramRow(row))});
    }
    // Before the core has shown RAM, the view is a default RamView with no rows.
    v.ram = ram_.value_or(RamView{});
    v.ramRows = ram_ ? ramContents(*ram_) : ListContents{};
    v.registers = registers_;
    v.stack = stack_;
    v.source = source_;
    v.where = where_;
    auto fileLineAt = [this](int row) {
        std::optional<std::size_t> line = core_.sourceLineAtRow(row);
        return line ? core_.listing().lines()[*line].fileLine : 0;
    };
    for (int row = 0; row < static_cast<int>(source_.items.size()); ++row) {
        std::optional<std::size_t> line = core_.sourceLineAtRow(row);
        std::optional<std::uint16_t> address;
        // The listing address is given only when that line holds code. The core separately gives
        // the address a breakpoint at the row would take.
        if (line && core_.listing().lines()[*line].hasAddress) {
            address = core_.listing().lines()[*line].address;
        }
        v.sourceRows.push_back({fileLineAt(row), address, core_.addressAtSourceRow(row),
                                markOf(core_.breakpointAtSourceRow(row))});
    }
    v.line = source_.selected >= 0 ? fileLineAt(source_.selected) : 0;
    v.callerLine = source_.marked >= 0 ? fileLineAt(source_.marked) : 0;
    v.breakpoints = breakpoints();
    v.stoppedAt = core_.stoppedAtBreakpoint();
    v.stopwatch = core_.stopwatch();
    v.timeline = timeline();
    return v;
}

void DebugSession::showMessage(const std::string& text, const std::string& caption) {
    said_.push_back({Said::Kind::Message, caption, text});
}

void DebugSession::showNote(const std::string& text) {
    said_.push_back({Said::Kind::Note, "", text});
}

void DebugSession::showOffer(const std::string& text, const std::string& caption, Offer offer) {
    said_.push_back({Said::Kind::Message, caption, text, offer});
}

void DebugSession::boardIdentified(int port, const std::string& identification) {
    // Names the board's identification together with its port number and the link's path for that
    // port.
    said_.push_back(
        {Said::Kind::Board, "",
         say("%1 on COM%2 (%3)", {identification, std::to_string(port), link_.portPath(port)})});
}

Outcome DebugSession::show() {
    // The empty body still records a point and gathers the views, so showing also catches up the
    // timeline.
    return act([] {});
}

Outcome DebugSession::connect() {
    return act([this] { core_.connect(); });
}

Outcome DebugSession::openFile(const std::string& path) {
    return act([&] {
        // The history restarts before the load so no point of the previous program survives.
        startHistory();
        core_.openProgram(path);
    });
}

Outcome DebugSession::openProgram(const ProgramInMemory& program) {
    return act([&] {
        startHistory();
        core_.openProgramText(program.name, program.hex, program.lines);
    });
}

Outcome DebugSession::reloadProgram() {
    // Refused unless the core's Reset is available, since the reload starts the program over.
    if (!actions().reset) {
        return refuse(notAvailable());
    }
    return act([this] {
        startHistory();
        core_.reloadProgram();
    });
}

Outcome DebugSession::whileHeld(void (DebuggerCore::*command)()) {
    if (!actions().step) {
        return refuse(notAvailable());
    }
    // Runs the given core command through a pointer to member, refused unless stepping is
    // available.
    return act([this, command] { (core_.*command)(); });
}

Outcome DebugSession::step() {
    return whileHeld(&DebuggerCore::step);
}

Outcome DebugSession::stepOver() {
    return whileHeld(&DebuggerCore::stepOver);
}

Outcome DebugSession::stepOverTarnik() {
    return whileHeld(&DebuggerCore::stepOverTarnik);
}

Outcome DebugSession::nextLine() {
    return whileHeld(&DebuggerCore::nextLine);
}

Outcome DebugSession::run() {
    return whileHeld(&DebuggerCore::run);
}

Outcome DebugSession::runTo(std::uint16_t address) {
    if (!actions().step) {
        return refuse(notAvailable());
    }
    return act([&] { core_.runTo(address); });
}

Outcome DebugSession::runToLine(int n) {
    if (!actions().step) {
        return refuse(notAvailable());
    }
    if (!hasSourceLines()) {
        return refuse(say(NO_SOURCE_LINES));
    }
    // A line with no instruction is refused here, before the core is asked to run to it.
    if (!core_.listing().fileLine(n)) {
        return refuse(say("Line %1 has no instruction.", {std::to_string(n)}));
    }
    return act([&] { core_.runToLine(n); });
}

Outcome DebugSession::stop() {
    if (!actions().stop) {
        return refuse(notAvailable());
    }
    return act([this] { core_.stop(); });
}

Outcome DebugSession::wait() {
    return act([this] { core_.waitTick(); });
}

std::optional<Outcome> DebugSession::runEnded() {
    // Answers none at once when nothing waits for a run to end.
    if (!actions().waiting) {
        return std::nullopt;
    }
    Outcome look = wait();
    // Still waiting after this poll means the run goes on, so none is answered. Each poll is still
    // a full act.
    if (look.actions.waiting) {
        return std::nullopt;
    }
    return look;
}

Outcome DebugSession::setValue(const std::string& name, const std::string& value) {
    if (!actions().setValue) {
        return refuse(notAvailable());
    }
    ValueChange change;
    Outcome o = act([&] { change = core_.setValue(name, value); });
    // The core's refusal and answer for the change replace those of the Outcome.
    o.refusal = change.refusal;
    o.answer = change.answer;
    return o;
}

ExternalData DebugSession::readExternal(std::uint16_t address, int count, bool ioPage) {
    ExternalData data;
    data.from = address;
    if (!actions().readExternal) {
        data.outcome = refuse(notAvailable());
        return data;
    }
    // A start inside the I/O page is refused unless the caller asked for that page.
    if (address >= IO_PAGE && !ioPage) {
        data.outcome = refuse(say("the I/O page from FF00H on is read only when asked for"));
        return data;
    }
    // The count is clamped to 1..256, so 0 reads 1 byte and 1000 reads 256.
    count = std::clamp(count, 1, 256);
    std::optional<std::vector<std::uint8_t>> bytes;
    data.outcome = act([&] { bytes = core_.readExternal(address, count, ioPage); });
    if (bytes) {
        data.bytes = std::move(*bytes);
        data.rows = externalRows(address, data.bytes);
        // uint16_t promotes to int here, so the sum cannot wrap. For example, FE80H plus 256 gives
        // 10080H, which passes FF00H and brings the I/O page note.
        if (!ioPage && address + count > IO_PAGE) {
            data.note = say("the I/O page from FF00H on is read only when asked for: xram FF00");
        } else if (address + count > 0x10000) {
            data.note = say("external data ends at FFFFH");
        }
    }
    return data;
}

Outcome DebugSession::resetStopwatch() {
    if (simulated_ == nullptr) {
        return refuse(say("the stopwatch counts on the simulated board only (tarnik --sim)"));
    }
    return act([this] { core_.resetStopwatch(); });
}

// What the core said of a breakpoint is why it was not set; said_ is empty between operations.
Outcome DebugSession::breakpointChange(const std::string& why) {
    // Unlike act, no history point is recorded, and said_ holds only what the core's breakpoint
    // call said.
    Outcome o = outcome();
    o.refusal = why;
    return o;
}

Outcome DebugSession::setBreakpoint(std::uint16_t address) {
    return breakpointChange(core_.setBreakpoint(address));
}

Outcome DebugSession::setBreakpointAtLine(int n) {
    if (!hasSourceLines()) {
        return refuse(say(NO_SOURCE_LINES));
    }
    return breakpointChange(core_.setBreakpointAtFileLine(n));
}

Outcome DebugSession::toggleBreakpoint(std::uint16_t address) {
    return breakpointChange(core_.toggleBreakpoint(address));
}

Outcome DebugSession::toggleBreakpointAtLine(int n) {
    if (!hasSourceLines()) {
        return refuse(say(NO_SOURCE_LINES));
    }
    return breakpointChange(core_.toggleBreakpointAtFileLine(n));
}

Outcome DebugSession::toggleBreakpointAtSourceRow(int row) {
    return breakpointChange(core_.toggleBreakpointAtSourceRow(row));
}

Outcome DebugSession::toggleBreakpointAtProgramRow(int row) {
    return breakpointChange(core_.toggleBreakpointAtProgramRow(row));
}

Outcome DebugSession::deleteBreakpoint(std::uint16_t address) {
    // removeBreakpoint answering false becomes the no-breakpoint refusal; an empty reason means
    // done.
    return breakpointChange(core_.removeBreakpoint(address) ? "" : say(NO_BREAKPOINT));
}

Outcome DebugSession::deleteBreakpointAtLine(int n) {
    if (!hasSourceLines()) {
        return refuse(say(NO_SOURCE_LINES));
    }
    // Deletes the first breakpoint found on file line n.
    for (const BreakpointView& b : breakpoints()) {
        if (b.line == n) {
            return deleteBreakpoint(b.address);
        }
    }
    return refuse(say(NO_BREAKPOINT));
}

Outcome DebugSession::deleteAllBreakpoints() {
    return act([this] { core_.removeAllBreakpoints(); });
}

Outcome DebugSession::enableBreakpoint(std::uint16_t address, bool enabled) {
    return breakpointChange(core_.enableBreakpoint(address, enabled) ? "" : say(NO_BREAKPOINT));
}

Outcome DebugSession::placeBreakpoints(const std::vector<LineBreakpoint>& wanted) {
    return act([&] { core_.placeBreakpointsOnLines(wanted); });
}

template <class Body> Outcome DebugSession::onBoard(Body body) {
    // Every board input is refused on a real board and otherwise runs as an act.
    if (simulated_ == nullptr) {
        return refuse(say(NO_BOARD));
    }
    return act(body);
}

Outcome DebugSession::typeKey(board::Key key) {
    return onBoard([&] { simulated_->typeKey(key); });
}

Outcome DebugSession::pressKey(board::Key key) {
    return onBoard([&] { simulated_->pressKey(key); });
}

Outcome DebugSession::releaseKey(board::Key key) {
    return onBoard([&] { simulated_->releaseKey(key); });
}

Outcome DebugSession::pressResetKey() {
    return onBoard([this] {
        simulated_->pressResetKey();
        // The core is told at once, so its state no longer shows the program as held.
        core_.boardWasReset();
    });
}

Outcome DebugSession::noticeBoardReset() {
    return onBoard([this] { core_.boardWasReset(); });
}

Outcome DebugSession::resetBoardAndReload() {
    // The order is: reset the board, tell the core, drop what the reset said, restart the history,
    // then reload.
    return onBoard([this] {
        simulated_->pressResetKey();
        core_.boardWasReset();
        said_.clear(); // what the reset says, the load that follows makes good
        startHistory();
        core_.reloadProgram();
    });
}

Outcome DebugSession::live() {
    // Without a simulated board, or when no program runs, this is simply show.
    if (simulated_ == nullptr || !running()) {
        return show();
    }
    Outcome o = act([this] { core_.showLive(simulated_->cpu()); });
    // Forced enabled and live, because while a program runs the core's own view state may not
    // enable the views.
    o.views.enabled = true;
    o.views.live = true;
    return o;
}

bool DebugSession::boardRunsFree() const {
    switch (core_.state()) {
    case DebugState::RunningToLine:
    case DebugState::RunningFreely:
    case DebugState::BoardReset: return true;
    // Before a program is loaded, only a simulated board is counted as running on its own.
    case DebugState::NotConnected: return simulated_ != nullptr;
    default: return false;
    }
}

Outcome DebugSession::setKnob(int knob, int value) {
    if (simulated_ == nullptr) {
        return refuse(say(NO_BOARD));
    }
    // The knob must be below AdcConverter::KNOBS and the value must fit in a byte.
    if (knob < 0 || knob >= board::AdcConverter::KNOBS || value < 0 || value > 255) {
        return refuse(say("a knob is 0 to %1, its value 0 to 255",
                          {std::to_string(board::AdcConverter::KNOBS - 1)}));
    }
    return act([&] { simulated_->setKnob(knob, static_cast<std::uint8_t>(value)); });
}

Outcome DebugSession::setPinSwitch(int port, int bit, bool high) {
    if (simulated_ == nullptr) {
        return refuse(say(NO_BOARD));
    }
    // Ports 0 to 2 are PA to PC, and bits 0 to 7 are the pins of each.
    if (port < 0 || port > 2 || bit < 0 || bit > 7) {
        return refuse(say("a pin is PA0 to PC7"));
    }
    return act([&] { simulated_->setPinSwitch(port, bit, high); });
}

std::optional<board::BoardView> DebugSession::boardView() const {
    if (simulated_ == nullptr) {
        return std::nullopt;
    }
    // A copy of the board's view as it stands at this call.
    return simulated_->view();
}

} // namespace tarnik
