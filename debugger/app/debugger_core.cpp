/*
 * Drives a Tarnik board, real or simulated, through the link link_ and shows what it holds through
 * ui_. A program comes from a HEX file or from text, then programLoaded runs connectAndLoad:
 * identifyBoard finds the board and picks the monitor image, and loadProgram downloads the bytes
 * and starts step mode. Each command runs inside guarded and asks checkControl whether the monitor
 * still holds the program; refreshAll then reads registers and RAM, marks what changed against
 * shown_ and redraws every view. Runs that do not end at once move to RunningToLine and are
 * finished by waitTick, which skips its tick while busy_ counts an open message box or load.
 */
#include "debugger_core.h"

#include "board/hardware/tarnik_board.h"
#include "board/monitor/monitor_images.h"
#include "board/monitor/routines.h"
#include "common/texts.h"
#include "debugger/app/call_site.h"

#include <algorithm>

namespace tarnik {

// Passed through say by reportNoCommunication, which appends the list of devices tried.
const char* const NO_COMMUNICATION = keyText("No communication with Tarnik \n- Connect, \n- Press "
                                             "[RESET ROM] in board,\n- Press 'Reset' button in "
                                             "this app\n");

namespace {
const char* const MAKER_WEB_ADDRESS = "www.tarnik.example";
// Versions count in tenths, as boardName_ prints them: 22 shows as 2.2. identifyBoard refuses
// anything older.
constexpr std::uint16_t OLDEST_TRACEABLE_MONITOR = 22;
} // namespace

const char* stateName(DebugState state) {
    switch (state) {
    case DebugState::Idle: return keyText("Idle");
    case DebugState::BoardFound: return keyText("BoardFound");
    case DebugState::Stepping: return keyText("Stepping");
    case DebugState::RunningToLine: return keyText("RunningToLine");
    case DebugState::RunningFreely:
    case DebugState::NotConnected:
    case DebugState::BoardReset: return keyText("Detached");
    }
    // Reached only with a value outside the enumerators.
    return "";
}

// Each member is built on the one before: code_ over program_ and monitor_, the disassembler over
// code_, the view over the disassembler.
DebuggerCore::DebuggerCore(TarnikRS& link, DebuggerInterface& ui)
    : link_(link), ui_(ui), code_(program_, monitor_), disassembler_(code_),
      disassemblyView_(disassembler_) {
    nameCode();
    disassemblyView_.rebuild(0);
    stack_.reset();
}

// busy_ stays raised while the box is open, so waitTick does not read the port underneath it.
void DebuggerCore::message(const std::string& text, const std::string& caption) {
    ++busy_;
    ui_.showMessage(text, caption);
    --busy_;
}

void DebuggerCore::setState(DebugState state) {
    state_ = state;
}

// Joins file, port, board and state with "  |  ", as in "blink.hex  |  no board  |  Idle". A path
// without '/' stays whole, since npos + 1 is 0.
std::string DebuggerCore::statusText() const {
    std::string file =
        fileName_.empty() ? say("no program") : fileName_.substr(fileName_.find_last_of('/') + 1);
    // The simulated board is there before anything is loaded: COM1.
    int portNumber = link_.portNumber() == 0 && simulated_ != nullptr ? 1 : link_.portNumber();
    std::string port = portNumber == 0 ? say("no board")
                                       : "COM" + std::to_string(portNumber) + " (" +
                                             link_.portPath(portNumber) + ")";
    std::string state;
    switch (state_) {
    case DebugState::Idle: state = say("Idle"); break;
    case DebugState::BoardFound: state = say("Board found"); break;
    case DebugState::Stepping:
        state = stoppedAt_ ? say("Breakpoint at %1H", {hex4(*stoppedAt_)}) : say("Stepping");
        break;
    case DebugState::RunningToLine:
        if (runAwaits_ != nullptr) {
            state = runTarget_ == TarnikRS::NO_TARGET
                        ? say("Waiting for %1 (running to a breakpoint)", {runAwaits_})
                        : say("Waiting for %1 (running to %2H)", {runAwaits_, hex4(runTarget_)});
        } else {
            state = runTarget_ == TarnikRS::NO_TARGET ? say("Running to a breakpoint")
                                                      : say("Running to %1H", {hex4(runTarget_)});
        }
        break;
    case DebugState::RunningFreely: state = say("Running freely"); break;
    case DebugState::NotConnected: state = say("Not connected"); break;
    case DebugState::BoardReset: state = say("Board reset: Reset loads the program again"); break;
    }
    std::string text = file + "  |  " + port;
    // The board's name is left out while no port is open, though boardName_ keeps it.
    if (!boardName_.empty() && link_.portNumber() != 0) {
        text += "  |  " + boardName_;
    }
    return text + "  |  " + state;
}

namespace {
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

// name.lst beside name.hex, when it is the listing of the program loaded.
void DebuggerCore::loadListing(const std::string& hexPath) {
    // The stamp is taken before reading so reloadChangedFiles can later see a newer listing. A
    // missing listing is no error; any result other than Taken or Missing shows the note. Labels
    // and breakpoints follow the new listing, and sourceTop_ goes back to the first line.
    std::string path = SourceListing::listingPathFor(hexPath);
    listingStamp_ = FileStamp::of(path);
    SourceListing::Result result = listing_.load(path, program_.bytes, program_.filled);
    sourceTop_ = 0;
    nameCode();
    if (result != SourceListing::Result::Taken && result != SourceListing::Result::Missing) {
        ui_.showNote(say("The listing %1 does not match the HEX file: the source lines are not "
                         "shown.",
                         {baseName(path)}));
    }
    placeBreakpointsAgain();
}

// The monitor writes its own LJMPs over these bytes of the program.
void DebuggerCore::noteOverwrittenVectors() {
    // Checks 0003H-0005H and 0023H-0025H, three bytes each. A program with bytes at 0023H alone
    // gives "0023H-0025H"; one with bytes in both gives "0003H-0005H and 0023H-0025H".
    std::string ranges;
    for (std::size_t first : {0x0003U, 0x0023U}) {
        if (program_.filled[first] || program_.filled[first + 1] || program_.filled[first + 2]) {
            std::string range = hex4(first) + "H-" + hex4(first + 2) + "H";
            ranges = ranges.empty() ? range : say("%1 and %2", {ranges, range});
        }
    }
    if (!ranges.empty()) {
        ui_.showNote(say("The monitor writes its own jumps over the program's bytes at %1 (INT0 "
                         "for stepping, the serial interrupt for Stop).",
                         {ranges}));
    }
}

// The monitor keeps the last page of the RAM for itself and skips what a download brings
// for it: the program's bytes there never reach the board.
void DebuggerCore::noteMonitorPage() {
    // Finds the first filled byte from MONITOR_PAGE upward and, if there is one, the last filled
    // byte from the top down; the downward scan stops at first at the latest, because that byte is
    // filled.
    std::size_t first = board::MONITOR_PAGE;
    while (first < IMAGE_SIZE && !program_.filled[first]) {
        ++first;
    }
    if (first == IMAGE_SIZE) {
        return;
    }
    std::size_t last = IMAGE_SIZE - 1;
    while (!program_.filled[last]) {
        --last;
    }
    ui_.showNote(say("The program's bytes at %1H-%2H are not loaded: 7F00H-7FFFH is the "
                     "monitor's own RAM. Move them below 7F00H.",
                     {hex4(first), hex4(last)}));
}

// Forwards only a change, so repeated calls with the same value reach the window once.
void DebuggerCore::setViewsEnabled(bool enabled) {
    if (viewsEnabled_ == enabled) {
        return;
    }
    viewsEnabled_ = enabled;
    ui_.setViewsEnabled(enabled);
}

void DebuggerCore::openProgram(const std::string& path) {
    holdRunningProgram();
    setState(DebugState::Idle);
    // Stamped before reading, so a file rewritten during the load reads as changed at the next
    // Reset.
    FileStamp stamp = FileStamp::of(path);
    ++busy_;
    int code = loadHexFile(path, program_, ui_);
    --busy_;
    if (code != HexOk) {
        return;
    }
    // Reopening the same file keeps its breakpoints, which loadListing then places on their lines
    // again; a different path, or a program given as text before, clears them.
    if (path != fileName_ || inMemory_) {
        breakpoints_.clear(); // another program's
    }
    fileName_ = path;
    inMemory_ = false;
    hexStamp_ = stamp;
    loadListing(path);
    programLoaded();
}

void DebuggerCore::openProgramText(const std::string& name, const std::string& hex,
                                   std::vector<SourceLine> lines) {
    holdRunningProgram();
    setState(DebugState::Idle);
    ++busy_;
    int code = loadHexText(hex, program_, ui_);
    --busy_;
    if (code != HexOk) {
        return;
    }
    // Breakpoints survive only when the same name was already loaded as text. With both stamps
    // cleared there is nothing for reloadChangedFiles, which skips programs in memory anyway.
    if (name != fileName_ || !inMemory_) {
        breakpoints_.clear(); // another program's
    }
    fileName_ = name;
    inMemory_ = true;
    hexStamp_ = {};
    listingStamp_ = {};
    listing_.take(std::move(lines), program_.bytes, program_.filled);
    sourceTop_ = 0;
    nameCode();
    placeBreakpointsAgain();
    programLoaded();
}

// The common end of both loads. The views stay disabled and the state NotConnected until
// connectAndLoad succeeds. toldTracedRun_ is cleared so runToSlots may give its note again for
// this program.
void DebuggerCore::programLoaded() {
    toldTracedRun_ = false;
    noteOverwrittenVectors();
    noteMonitorPage();
    disassemblyView_.rebuild(link_.pc);
    setState(DebugState::NotConnected);
    setViewsEnabled(false);
    showProgram();
    guarded([this] {
        if (connectAndLoad()) {
            setWaitTimer(false);
            refreshAll();
        }
    });
}

// A program assembled again since it was loaded is taken anew: the student fixes the source,
// assembles and presses Reset. One that cannot be loaded leaves the program loaded before.
void DebuggerCore::reloadChangedFiles() {
    if (fileName_.empty() || inMemory_) {
        return;
    }
    FileStamp hex = FileStamp::of(fileName_);
    if (hex != hexStamp_) {
        ProgramImage fresh;
        ++busy_;
        int code = loadHexFile(fileName_, fresh, ui_);
        --busy_;
        if (code != HexOk) {
            ui_.showNote(say("%1 changed but cannot be loaded: the program loaded before starts "
                             "again.",
                             {baseName(fileName_)}));
            return;
        }
        // The stamp is taken up even when the bytes turn out equal, so the same file is not read
        // again next time.
        hexStamp_ = hex;
        // The assembler writes the file anew even when its program is the same.
        if (fresh.bytes != program_.bytes || fresh.filled != program_.filled) {
            program_ = fresh;
            ui_.showNote(say("%1 changed since it was loaded: read anew.", {baseName(fileName_)}));
            loadListing(fileName_);
            noteOverwrittenVectors();
            return;
        }
    }
    // Reached with the program unchanged, because either the stamp or the bytes matched; the
    // listing alone may still have changed.
    std::string listing = SourceListing::listingPathFor(fileName_);
    if (FileStamp::of(listing) != listingStamp_) {
        ui_.showNote(say("%1 changed since it was loaded: the source lines read anew.",
                         {baseName(listing)}));
        loadListing(fileName_);
    }
}

void DebuggerCore::connect() {
    guarded([this] {
        // A board whose monitor cannot be debugged is asked again at the next load, so that
        // no program goes to it without a monitor image to go by.
        if (!identifyBoard()) {
            link_.close();
            setState(DebugState::NotConnected);
        }
    });
}

// With a port already open, identification is skipped and only the program is sent.
bool DebuggerCore::connectAndLoad() {
    if (link_.portNumber() != 0) {
        return loadProgram();
    }
    return identifyBoard() && loadProgram();
}

bool DebuggerCore::identifyBoard() {
    // findBoard returns 0 when no device answered; each tried port is listed with its problem
    // after the no-communication text.
    if (link_.findBoard(searchedPorts_ | link_.mapAdapters()) == 0) {
        // Each device tried, and why the board was not there.
        std::string tried = say("\nTried:\n");
        for (const PortTried& port : link_.portsTried()) {
            tried += "  COM" + std::to_string(port.port) + " (" + port.path + "): " + port.problem +
                     "\n";
        }
        reportNoCommunication(tried);
        return false;
    }
    // The board is brought back to its monitor before its version is asked. extras_ and
    // toldPlainMonitor_ are cleared so hasExtras and tellPlainMonitor start over for this board.
    link_.quitToMonitor();
    BoardId id = link_.queryVersion();
    extras_.reset(); // asked anew of this board
    toldPlainMonitor_ = false;
    setState(DebugState::BoardFound);
    ui_.boardIdentified(link_.portNumber(), link_.identification);
    boardName_ =
        say("%1, monitor %2", {board::modelName(id.model), std::to_string(id.version / 10) + "." +
                                                               std::to_string(id.version % 10)});
    // A monitor older than OLDEST_TRACEABLE_MONITOR is refused with a message, while boardName_
    // already names it.
    if (id.version < OLDEST_TRACEABLE_MONITOR) {
        message(say("The board's EPROM is an old version.\nThe program cannot be traced.\n"),
                say(" Error! "));
        return false;
    }
    // selectMonitorImage fills monitor_, which code_ reads for the disassembly; an unknown pair of
    // model and version is refused.
    if (!selectMonitorImage(monitor_, id.model, id.version)) {
        message(say("\nUnknown device of the Tarnik family.\nUpdate tarnik.exe to a newer "
                    "version.\n\n     See   %1\n",
                    {MAKER_WEB_ADDRESS}),
                say(" Error! "));
        return false;
    }
    return true;
}

// Sends the program's bytes from loadedFirst to loadedLast, then starts step mode and reads where
// the program stands. Views, stack, change marks and the breakpoint stopped at are reset; with
// shown_ empty the next refreshAll marks nothing. It returns true whenever it returns.
bool DebuggerCore::loadProgram() {
    link_.quitToMonitor();
    link_.download(program_.bytes, program_.loadedFirst, program_.loadedLast);
    link_.startStepping();
    link_.readState();
    disassemblyView_.rebuild(0x0000);
    stack_.reset();
    shown_.reset(); // a fresh start: nothing is marked as changed
    stoppedAt_.reset();
    toldStackOnRegisters_ = false;
    if (simulated_ != nullptr) {
        simulated_->resetStopwatch();
    }
    setState(DebugState::Stepping);
    return true;
}

// noteStackOnRegisters runs before heldPsw_ is taken, so it still sees the PSW of the previous
// hold. A RAM byte is marked when it differs from the last shown value and lies outside SP+1 to
// SP+4: with SP = 07H, bytes 08H-0BH are never marked.
void DebuggerCore::refreshAll() {
    link_.readRegisters();
    link_.readRam();
    noteStackOnRegisters();
    heldPsw_ = link_.registers[REG_PSW];
    // What differs from the state shown before is marked until the next change.
    RegisterTexts registers = registerContents(link_);
    ramChanges_ = {};
    registerChanges_.clear();
    if (shown_) {
        // The four bytes above SP are the monitor's, not the program's values.
        int sp = link_.registers[REG_SP];
        for (std::size_t i = 0; i < ramChanges_.size(); ++i) {
            auto a = static_cast<int>(i);
            ramChanges_[i] = link_.ram[i] != shown_->ram[i] && (a <= sp || a > sp + 4);
        }
        registers.markChangesSince(shown_->registers);
        registerChanges_ = registers.changed;
    }
    shown_ = Shown{link_.ram, registers};
    showHeld();
}

void DebuggerCore::showHeld() {
    setViewsEnabled(true);
    showProgram();
    showRam();
    showRegisters();
    showStack();
    showSource();
}

// A copy of everything a held program is shown from, with the address at the top of the
// disassembly view, for returnTo.
DebuggerCore::HeldProgram DebuggerCore::held() const {
    return {link_.ram,        link_.registers, link_.pc, shown_, ramChanges_,
            registerChanges_, stoppedAt_,      heldPsw_, stack_, disassemblyView_.line(0).address};
}

// Restores the copies kept in link_ and the change marks without sending anything to the board,
// then shows them in the Stepping state.
void DebuggerCore::returnTo(const HeldProgram& program) {
    link_.ram = program.ram;
    link_.registers = program.registers;
    link_.pc = program.pc;
    shown_ = program.shown;
    ramChanges_ = program.ramChanges;
    registerChanges_ = program.registerChanges;
    stoppedAt_ = program.stoppedAt;
    heldPsw_ = program.heldPsw;
    stack_ = program.stack;
    disassemblyView_.rebuild(program.programTop);
    setState(DebugState::Stepping);
    showHeld();
}

// A program that set SP itself so low that the monitor's 4 bytes above it lie on the registers
// of its bank: the monitor works with them while it holds the program, and PSW itself may then
// be wrong, so the bank it was held in before counts too. Said once a load.
void DebuggerCore::noteStackOnRegisters() {
    // onRegisters asks whether bytes SP+1 to SP+4 meet bank to bank+7. In bank 0 (00H-07H), SP =
    // 03H puts them at 04H-07H and counts, while SP = 07H puts them at 08H-0BH and does not. PSW &
    // 18H gives the bank's first address, 00H, 08H, 10H or 18H, and dividing by 8 gives its
    // number.
    unsigned sp = link_.registers[REG_SP];
    auto onRegisters = [sp](unsigned bank) { return sp + 4 >= bank && sp + 1 <= bank + 7; };
    unsigned bank = link_.registers[REG_PSW] & 0x18U;
    if (!onRegisters(bank)) {
        bank = heldPsw_ & 0x18U;
    }
    if (toldStackOnRegisters_ || !onRegisters(bank)) {
        return;
    }
    toldStackOnRegisters_ = true;
    ui_.showNote(say("SP is %1H: the monitor's 4 bytes above it lie on R0-R7 of bank %2, which "
                     "the monitor works with while it holds your program, so PC, A, PSW and "
                     "those registers may go wrong from here on. Keep SP at %3H or above.",
                     {hex2(sp), std::to_string(bank / 8), hex2(bank + 7)}));
}

bool DebuggerCore::checkControl() {
    stoppedAt_.reset();
    // Anything but 'M' from queryMode is taken as a board that started over: the program is loaded
    // again and the command dropped. stoppedAt_ is cleared first, so the status no longer names an
    // old breakpoint.
    if (link_.queryMode() == 'M') {
        return true;
    }
    message(say("Program reset"), say(" Error! "));
    reloadProgram();
    return false;
}

// Leaves the state NotConnected and the views off until a load succeeds.
void DebuggerCore::reportNoCommunication(const std::string& detail) {
    message(say(NO_COMMUNICATION) + detail, say(" Error! "));
    setState(DebugState::NotConnected);
    setViewsEnabled(false);
}

// A program that runs does not hear the monitor's commands: before the program is loaded again
// it is held, as Stop holds it. A board whose reset key was pressed meanwhile refuses the break
// frame, and the load goes on all the same.
void DebuggerCore::holdRunningProgram() {
    if (!stopEnabled()) {
        return;
    }
    // busy_ keeps waitTick off the port during the break.
    ++busy_;
    try {
        link_.breakRun();
    } catch (const TarnikCommErr&) {
    }
    --busy_;
}

void DebuggerCore::reloadProgram() {
    // Changed files are taken first, so Reset sends what was assembled last.
    reloadChangedFiles();
    disassemblyView_.rebuild(link_.pc);
    setViewsEnabled(false);
    showProgram();
    guarded([this] {
        holdRunningProgram();
        if (connectAndLoad()) {
            setWaitTimer(false);
            refreshAll();
        }
    });
}

void DebuggerCore::step() {
    guarded([this] {
        if (checkControl()) {
            link_.step();
            refreshAll();
        }
    });
}

void DebuggerCore::stepOver() {
    // A call is run over to the address after it; any other instruction is stepped.
    if (disassemblyView_.currentLine().isCall) {
        nextLine();
    } else {
        step();
    }
}

void DebuggerCore::stepOverTarnik() {
    const DisasmLine& line = disassemblyView_.currentLine();
    // Only a call into 8000H and up, which showSource reports as the monitor, is run over; a call
    // into the program is stepped into.
    if (line.isCall && line.callTarget >= 0x8000) {
        nextLine();
    } else {
        step();
    }
}

void DebuggerCore::nextLine() {
    const DisasmLine& line = disassemblyView_.currentLine();
    // The address just after the current instruction: a 3-byte call at 0100H runs to 0103H.
    runTo(static_cast<std::uint16_t>(line.address + line.length));
}

// False, with nothing sent, when the listing has no line n.
bool DebuggerCore::runToLine(int n) {
    std::optional<std::size_t> line = listing_.fileLine(n);
    if (!line) {
        return false;
    }
    runTo(listing_.lines()[*line].address);
    return true;
}

void DebuggerCore::runTo(std::uint16_t address) {
    // Enabled breakpoints must still stop the run, so it goes through runToSlots.
    if (!breakpoints_.enabledAddresses().empty()) {
        runToSlots(address);
        return;
    }
    guarded([this, address] {
        if (!checkControl()) {
            return;
        }
        // Any byte read ends the run here; the breakpoint stopped at stays cleared, since
        // checkControl reset it.
        runTarget_ = address;
        runAwaits_ = awaitedBy(address);
        link_.runTo(address);
        std::uint8_t done = 0;
        if (link_.read(1, &done) == 1) {
            link_.readState();
            refreshAll();
        } else if (link_.portNumber() == 0) {
            throw TarnikCommErr(); // the port failed: no completion byte can come
        } else {
            startWaiting();
        }
    });
}

// A run towards an address that did not end at once: the window's timer looks for its end.
void DebuggerCore::startWaiting() {
    setWaitTimer(true);
    setViewsEnabled(false);
    setState(DebugState::RunningToLine);
    if (runAwaits_ != nullptr) {
        ui_.showNote(
            say("The program waits for %1: the step ends when it has it.", {say(runAwaits_)}));
    }
}

void DebuggerCore::waitTick() {
    if (busy_ != 0 || !waitTimer_) {
        return; // a tick that falls due inside a command or a message box waits for the next
    }
    guarded([this] {
        std::uint8_t done = 0;
        // The run ends through finishRun, which also turns the timer off.
        if (link_.read(1, &done) == 1) {
            finishRun(done);
        } else if (link_.portNumber() == 0) {
            // The port failed while waiting: the completion byte can never come.
            setWaitTimer(false);
            throw TarnikCommErr();
        }
    });
}

void DebuggerCore::run() {
    if (!breakpoints_.enabledAddresses().empty()) {
        runToSlots(TarnikRS::NO_TARGET);
        return;
    }
    guarded([this] {
        if (!checkControl()) {
            return;
        }
        // From 0000H the board is first brought back to its monitor and a failed acknowledgement
        // is an error. No wait timer starts: the program stays free until Stop.
        if (link_.pc != 0x0000) {
            // From step mode the acknowledgement may never come; that is no failure.
            try {
                link_.runFree();
            } catch (const TarnikCommErr&) {
            }
        } else {
            link_.quitToMonitor();
            link_.runFree();
        }
        setState(DebugState::RunningFreely);
        setViewsEnabled(false);
    });
}

// Over a call of a routine that waits for a key, the run ends when the student gives one.
const char* DebuggerCore::awaitedBy(std::uint16_t target) const {
    const DisasmLine& line = disassemblyView_.currentLine();
    // Only a target right after a call on the current line, as nextLine gives, counts; the called
    // address is looked up among the monitor's routines and their waitsFor text returned.
    if (!line.isCall || target != line.address + line.length) {
        return nullptr;
    }
    const board::MonitorRoutine* routine =
        board::routineEntry(static_cast<std::uint16_t>(line.callTarget));
    return routine != nullptr ? routine->waitsFor : nullptr;
}

namespace {
constexpr std::uint8_t IE_ADDRESS = 0xA8;
constexpr std::uint8_t IE_EA = 0x80;
constexpr std::uint8_t IE_ES = 0x10;
} // namespace

bool DebuggerCore::stopCanReachProgram() {
    // Only the simulated board's IE register is checked; a real board is always sent the break.
    if (simulated_ == nullptr) {
        return true;
    }
    std::uint8_t ie = simulated_->cpu().sfrAt(IE_ADDRESS);
    // Both EA (bit 7) and ES (bit 4) must be set for the serial interrupt that Stop relies on.
    if ((ie & IE_EA) != 0 && (ie & IE_ES) != 0) {
        return true;
    }
    std::string what = (ie & IE_EA) == 0 ? say("switched interrupts off (EA = 0)")
                                         : say("switched the serial interrupt off (ES = 0)");
    ui_.showOffer(say("Your program %1, so the monitor cannot take control to stop it.\n\nPress "
                      "the board's RESET key, then Reset, to get control back.\n",
                      {what}),
                  say(" Stop "), Offer::ResetBoardAndReload);
    setWaitTimer(false);
    setState(DebugState::NotConnected);
    setViewsEnabled(false);
    return false;
}

void DebuggerCore::boardWasReset() {
    if (state_ == DebugState::Idle) {
        return; // no program to lose
    }
    // The running wait and the breakpoint stopped at are dropped; statusText then tells that Reset
    // loads the program again.
    setWaitTimer(false);
    stoppedAt_.reset();
    setState(DebugState::BoardReset);
    setViewsEnabled(false);
    ui_.showNote(say("The board was reset: the monitor started over and your program is no "
                     "longer under the debugger. Reset loads it again."));
}

// Shows a running simulated CPU without stopping it: the snapshot's RAM, PC and the listed SFRs go
// into link_'s copies. Changes are marked against shown_ with no SP exclusion, and shown_ is not
// updated, so the marks keep counting from the last hold.
void DebuggerCore::showLive(const board::CpuSnapshot& cpu) {
    link_.ram = cpu.ram;
    link_.pc = cpu.pc;
    const std::pair<RegisterCopy, std::uint8_t> copies[] = {
        {REG_SP, 0x81},   {REG_DPL, 0x82},  {REG_DPH, 0x83}, {REG_PCON, 0x87},
        {REG_TCON, 0x88}, {REG_TMOD, 0x89}, {REG_TL0, 0x8A}, {REG_TH0, 0x8C},
        {REG_P1, 0x90},   {REG_P2, 0xA0},   {REG_IE, 0xA8},  {REG_P3, 0xB0},
        {REG_IP, 0xB8},   {REG_PSW, 0xD0},  {REG_ACC, 0xE0}, {REG_B, 0xF0},
    };
    for (const auto& [copy, address] : copies) {
        link_.registers[static_cast<std::size_t>(copy)] = cpu.sfrAt(address);
    }
    RegisterTexts registers = registerContents(link_);
    ramChanges_ = {};
    registerChanges_.clear();
    if (shown_) {
        for (std::size_t i = 0; i < ramChanges_.size(); ++i) {
            ramChanges_[i] = link_.ram[i] != shown_->ram[i];
        }
        registers.markChangesSince(shown_->registers);
        registerChanges_ = registers.changed;
    }
    showProgram();
    showRam();
    showRegisters();
    showStack();
    showSource();
}

void DebuggerCore::stop() {
    if (!stopCanReachProgram()) {
        return;
    }
    guarded([this] {
        link_.breakRun();
        setWaitTimer(false);
        link_.readState();
        refreshAll();
        setState(DebugState::Stepping);
    });
}

std::optional<std::size_t> DebuggerCore::sourceLineAtRow(int row) const {
    // Rows count from sourceTop_, the first listed line the source view shows.
    auto line = static_cast<std::size_t>(sourceTop_ + row);
    if (row < 0 || line >= listing_.lines().size()) {
        return std::nullopt;
    }
    return line;
}

std::optional<std::uint16_t> DebuggerCore::addressAtSourceRow(int row) const {
    std::optional<std::size_t> line = sourceLineAtRow(row);
    if (!line) {
        return std::nullopt;
    }
    const SourceLine& shown = listing_.lines()[*line];
    // A file line without an address takes the address of its line through fileLine; a macro
    // expansion line without one gives none.
    if (!shown.hasAddress && shown.depth == 0) {
        line = listing_.fileLine(shown.fileLine);
    }
    if (!line || !listing_.lines()[*line].hasAddress) {
        return std::nullopt;
    }
    return listing_.lines()[*line].address;
}

void DebuggerCore::showSource() {
    if (listing_.empty()) {
        ui_.showSource({}, "");
        return;
    }
    std::optional<std::size_t> current;
    // Only addresses below 8000H are looked up in the listing.
    if (link_.pc < 0x8000) {
        current = listing_.lineAt(link_.pc);
    }
    // In code without lines of its own: the routine, and the line of the program that called it.
    std::optional<std::size_t> caller;
    std::string where;
    if (!current) {
        // findCaller gets RAM, SP and a test that accepts only listed addresses below 8000H.
        std::optional<CallSite> site =
            findCaller(link_.ram, link_.registers[REG_SP], disassembler_, [this](std::uint16_t a) {
                return a < 0x8000 && listing_.lineAt(a).has_value();
            });
        if (site) {
            caller = listing_.lineAt(site->call);
        }
        const char* routine = site ? board::routineAt(site->target) : nullptr;
        if (link_.pc < 0x8000) {
            where = say("at %1H, outside the source", {hex4(link_.pc)});
        } else {
            where = routine != nullptr ? say("in %1, monitor", {routine}) : say("in the monitor");
        }
    }
    std::optional<std::size_t> centre = current ? current : caller;
    const int rows = DisassemblyView::LINES;
    int total = static_cast<int>(listing_.lines().size());
    // The centre line goes six rows below the top: centre c gives top c - 6, but never past total
    // - LINES nor below 0, so a listing shorter than LINES starts at 0.
    sourceTop_ = centre ? std::max(0, std::min(static_cast<int>(*centre) - 6, total - rows)) : 0;
    ListContents contents;
    for (int i = sourceTop_; i < std::min(total, sourceTop_ + rows); ++i) {
        const SourceLine& line = listing_.lines()[static_cast<std::size_t>(i)];
        contents.items.push_back(line.number + "  " + line.text);
    }
    // The current line is selected; failing that, the calling line is marked.
    if (current) {
        contents.selected = static_cast<int>(*current) - sourceTop_;
    } else if (caller) {
        contents.marked = static_cast<int>(*caller) - sourceTop_;
    }
    ui_.showSource(contents, where);
}

void DebuggerCore::showProgram() {
    disassemblyView_.follow(link_.pc);
    ui_.showProgram(programContents(disassemblyView_, codeNames_));
}

void DebuggerCore::nameCode() {
    // Listing labels come first, then each monitor routine's entry name is added.
    codeNames_ = listing_.labels();
    for (const board::MonitorRoutine& r : board::monitorRoutines()) {
        codeNames_.emplace(r.entry, r.name);
    }
}

void DebuggerCore::showRam() {
    ui_.showRam(RamView{link_.ram, ramChanges_, link_.registers[REG_PSW]});
}

void DebuggerCore::showRegisters() {
    RegisterTexts texts = registerContents(link_);
    // The change marks come from the last refresh, not from this fresh read.
    texts.changed = registerChanges_;
    ui_.showRegisters(texts);
}

void DebuggerCore::showStack() {
    int sp = link_.registers[REG_SP];
    bool changed = stack_.followSp(sp);
    ui_.showStack(stackContents(stack_, sp, link_.ram, ramChanges_));
    // The warning is given when SP has moved to 79H or above, and only while warnCount was still
    // 0.
    if (changed && sp >= 0x79) {
        std::uint8_t c = stack_.warnCount;
        stack_.warnCount = static_cast<std::uint8_t>(stack_.warnCount + 1);
        if (c == 0) {
            message(say("Little room is left on the stack.\n\nThe monitor program working in "
                        "the Tarnik system\nneeds 4 bytes above the stack pointer.\n\nWhen "
                        "those bytes run out, the system's\nfurther work may be undefined.\n\n"),
                    say(" Warning! "));
        }
    }
}

} // namespace tarnik
