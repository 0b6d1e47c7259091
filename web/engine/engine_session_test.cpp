// The page's session without a browser: the rules that once lived in the page's script, the
// answers as the page reads them.
#include "web/engine/engine_guard.h"
#include "web/engine/engine_session.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace tarnik {
namespace {

const char* const PROGRAM = "        ORG     0\n"     // 1
                            "        LJMP    START\n" // 2
                            "        ORG     0100H\n" // 3
                            "START:  MOV     A,#1\n"  // 4
                            "        ; a comment\n"   // 5
                            "        INC     A\n"     // 6
                            "        MOV     R0,A\n"  // 7
                            "DONE:   SJMP    DONE\n"  // 8
                            "        END\n";

board::Eprom eprom() {
    board::Eprom e{};
    std::ostringstream err;
    simulatedBoardEprom(1, 22, e, err);
    return e;
}

class PageSession : public ::testing::Test {
protected:
    PageSession() : session_(eprom()) { editor_ = {"counter.asm", PROGRAM, {}, 1}; }
    std::string act(EngineSession::Action action) {
        return session_.act(action, editor_, listing_);
    }

    EngineSession session_;
    ListingWindow listing_;
    EngineSession::Editor editor_;
};

bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

TEST_F(PageSession, TheFirstStepAssemblesLoadsAndStepsAndTheReportNamesTheFile) {
    std::string shown = act(EngineSession::Action::Show);
    EXPECT_TRUE(has(shown, "\"holds\":false")) << shown;
    // Before the program is loaded every button loads it first.
    EXPECT_TRUE(has(shown, "\"actions\":{\"reset\":true,\"step\":true,\"stop\":false")) << shown;
    std::string stepped = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(stepped, "\"holds\":true")) << stepped;
    EXPECT_TRUE(has(stepped, "Source file: counter.asm\\u000a")) << stepped;
    EXPECT_FALSE(has(stepped, "/work")) << stepped;
    EXPECT_TRUE(has(stepped, "\"PC\":{\"value\":\"0100\"")) << stepped;
    EXPECT_TRUE(has(stepped, "counter.hex  |  COM1")) << stepped;
    // Held as it stands: a step is a step, with no assembly.
    std::string again = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(again, "\"assembly\":false")) << again;
    EXPECT_TRUE(has(again, "\"PC\":{\"value\":\"0102\"")) << again;
}

TEST_F(PageSession, RefusalsAreSaidNotDropped) {
    act(EngineSession::Action::Reset);
    editor_.cursorLine = 5; // the comment
    std::string out = act(EngineSession::Action::RunToCursor);
    EXPECT_TRUE(has(out, "\"refusal\":\"Line 5 has no instruction.\"")) << out;
    EXPECT_TRUE(has(out, "\"PC\":{\"value\":\"0000\"")) << out; // nothing ran
    std::string value = session_.setValue("A", "zz");
    EXPECT_TRUE(has(value, "\"refusal\":\"zz is no number")) << value;
    std::string knob = session_.boardInput(EngineSession::Input::Knob, 9, 1, 0);
    EXPECT_TRUE(has(knob, "\"refusal\":\"a knob is 0 to 6")) << knob;
    std::string set = session_.setValue("30", "55");
    EXPECT_TRUE(has(set, "\"answer\":\"30H = 55H (85.)\"")) << set;
    // A program with errors is not loaded; the report comes with the refusal.
    editor_.text = "        FOO\n";
    session_.edited();
    std::string faulty = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(faulty, "\"refusal\":\"The program has errors: the report lists them.\""))
        << faulty;
    EXPECT_TRUE(has(faulty, "ILLEGAL MNEMONIC")) << faulty;
}

TEST_F(PageSession, ADisabledBreakpointStaysDisabledWhenItsLineMoves) {
    act(EngineSession::Action::Reset);
    EXPECT_TRUE(has(session_.breakpointAtLine(6, EngineSession::BreakpointChange::Set),
                    "{\"address\":258,\"line\":6,\"enabled\":true"));
    session_.breakpoint(258, EngineSession::BreakpointChange::Disable);
    // A line is inserted above: the editor moves its breakpoint to line 7, disabled, and the
    // next step loads the program again with it.
    editor_.text =
        std::string(PROGRAM).insert(std::string(PROGRAM).find("        INC"), "        NOP\n");
    editor_.breakpoints = {{7, false}};
    session_.edited();
    std::string out = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(out, "{\"address\":259,\"line\":7,\"enabled\":false")) << out;
    // One on a comment goes to the next instruction, keeping its flag too.
    editor_.breakpoints = {{5, false}};
    session_.edited();
    out = act(EngineSession::Action::Reset);
    EXPECT_TRUE(has(out, "{\"address\":258,\"line\":6,\"enabled\":false")) << out;
    // While the board does not have the program as it stands, the editor keeps them.
    session_.edited();
    out = session_.breakpointAtLine(7, EngineSession::BreakpointChange::Toggle);
    EXPECT_TRUE(has(out, "\"refusal\":\"The board does not have the program as it stands")) << out;
}

TEST_F(PageSession, RunsEndAsTheBoardTimePasses) {
    act(EngineSession::Action::Reset);
    editor_.cursorLine = 8;
    // Not running: advancing does nothing.
    EXPECT_EQ(session_.advance(100), "{\"running\":false,\"ended\":false}");
    std::string ran = act(EngineSession::Action::Run);
    EXPECT_TRUE(has(ran, "\"stop\":true")) << ran;
    // A call lets a second pass at most, however long the page asks for.
    EXPECT_TRUE(has(session_.advance(1e15), "\"running\":true"));
    std::string stopped = act(EngineSession::Action::Stop);
    EXPECT_TRUE(has(stopped, "\"PC\":{\"value\":\"0104\"")) << stopped;
    EXPECT_TRUE(has(stopped, "\"stopwatch\":\"92")) << stopped; // 921600 cycles and a few
}

// The 7-segment display's text as the board shows it now.
std::string displayText(EngineSession& session) {
    std::string board = session.board(0, 0);
    std::size_t at = board.find("\"display\":{\"text\":\"");
    return at == std::string::npos ? "?" : board.substr(at + 19, 8);
}

TEST_F(PageSession, TheBoardsResetKeyIsNoticedAtOnceAndTheBoardRunsOnUntilReset) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  MOV     DPTR,#0FF30H\n" // the digit latch: digit 0
                   "        MOV     A,#01H\n"
                   "        MOVX    @DPTR,A\n"
                   "        MOV     DPTR,#0FF38H\n" // the segment latch: a 1
                   "        MOV     A,#06H\n"
                   "        MOVX    @DPTR,A\n"
                   "LOOP:   SJMP    LOOP\n"
                   "        END\n";
    act(EngineSession::Action::Run);
    session_.advance(100);
    EXPECT_EQ(displayText(session_), "       1");
    std::string reset = session_.boardInput(EngineSession::Input::ResetKey, 0, 0, 0);
    EXPECT_TRUE(has(reset, "The board was reset")) << reset;
    EXPECT_TRUE(has(reset, "Board reset: Reset loads the program again")) << reset;
    EXPECT_TRUE(has(reset, "\"actions\":{\"reset\":true,\"step\":false,\"stop\":false")) << reset;
    // The board runs its monitor on: the display goes dark as the hardware's does.
    session_.advance(100);
    EXPECT_EQ(displayText(session_), "        ");
    std::string step = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(step, "\"refusal\":\"not available now")) << step;
    EXPECT_FALSE(has(step, "B\u0142\u0105d")) << step;
    std::string loaded = act(EngineSession::Action::Reset);
    EXPECT_TRUE(has(loaded, "\"state\":\"Stepping\"")) << loaded;
    EXPECT_TRUE(has(loaded, "Stepping\"")) << loaded;
}

TEST_F(PageSession, AProgramWithInterruptsOffIsToldWhyStopFailsAndResetAtOneClick) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  CLR     EA\n"
                   "LOOP:   INC     A\n"
                   "        SJMP    LOOP\n"
                   "        END\n";
    act(EngineSession::Action::Run);
    session_.advance(50);
    std::string stop = act(EngineSession::Action::Stop);
    EXPECT_TRUE(has(stop, "Your program switched interrupts off (EA = 0)")) << stop;
    EXPECT_TRUE(has(stop, "\"offer\":\"resetBoard\"")) << stop;
    EXPECT_FALSE(has(stop, "RESET ROM")) << stop;
    // The program runs on, out of reach, until the offer is taken.
    EXPECT_TRUE(has(session_.advance(50), "\"running\":false"));
    std::string again = act(EngineSession::Action::ResetBoard);
    EXPECT_TRUE(has(again, "\"state\":\"Stepping\"")) << again;
    EXPECT_TRUE(has(again, "\"PC\":{\"value\":\"0000\"")) << again;
    EXPECT_FALSE(has(again, "No communication")) << again;
}

TEST_F(PageSession, ARunningProgramShowsItsValuesLive) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  INC     A\n"
                   "        SJMP    START\n"
                   "        END\n";
    act(EngineSession::Action::Run);
    session_.advance(20);
    std::string live = session_.live();
    EXPECT_TRUE(has(live, "\"enabled\":true,\"live\":true")) << live;
    EXPECT_TRUE(has(live, "\"PC\":{\"value\":\"010")) << live;
    EXPECT_TRUE(has(live, "\"line\":4") || has(live, "\"line\":5")) << live;
    std::string stopped = act(EngineSession::Action::Stop);
    EXPECT_TRUE(has(stopped, "\"live\":false")) << stopped;
    // Held, the views are the held program's.
    EXPECT_TRUE(has(session_.live(), "\"live\":false"));
}

TEST_F(PageSession, OverARoutineThatWaitsForAKeySaysSoUntilTheKeyComes) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  LCALL   WAIT_KEY\n"
                   "        MOV     R0,A\n"
                   "DONE:   SJMP    DONE\n"
                   "        END\n";
    act(EngineSession::Action::Step);
    std::string over = act(EngineSession::Action::StepOverTarnik);
    EXPECT_TRUE(has(over, "Waiting for a key on the board (running to 0103H)")) << over;
    EXPECT_TRUE(has(over, "The program waits for a key on the board")) << over;
    session_.boardInput(EngineSession::Input::Press, 5, 0, 0);
    session_.advance(300);
    session_.boardInput(EngineSession::Input::Release, 5, 0, 0);
    std::string ended = session_.advance(400);
    EXPECT_TRUE(has(ended, "\"PC\":{\"value\":\"0103\"")) << ended;
}

TEST_F(PageSession, ASlowerTracedRunIsToldOnceInPlainWords) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  MOV     A,#1\n"
                   "        NOP\n"       // 5: 0102H, its trap would cover 0103H
                   "AGAIN:  INC     A\n" // 0103H, where the SJMP goes
                   "        SJMP    AGAIN\n"
                   "        END\n";
    editor_.breakpoints = {{5, true}};
    std::string first = act(EngineSession::Action::Run);
    EXPECT_TRUE(has(first, "This run goes slower: the program may jump to 0103H")) << first;
    EXPECT_TRUE(has(first, "Breakpoint at 0102H")) << first;
    std::string second = act(EngineSession::Action::Reset);
    second += act(EngineSession::Action::Run);
    EXPECT_TRUE(has(second, "Breakpoint at 0102H")) << second;
    EXPECT_FALSE(has(second, "goes slower")) << second;
}

// Each of the LCD's hints is said once, as the write that earns it is stepped over.
TEST_F(PageSession, TheLcdsHintsAreSaidOnceEach) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  MOV     DPTR,#0FF00H+LCDWC\n"
                   "        MOV     A,#38H\n"
                   "        MOVX    @DPTR,A\n"
                   "        MOV     A,#80H+40\n" // line 2 as decimal 40
                   "        MOVX    @DPTR,A\n"
                   "        INC     DPTR\n"
                   "        MOVX    @DPTR,A\n"
                   "        MOVX    @DPTR,A\n"
                   "        MOV     DPTR,#0FF00H+LCDWC\n"
                   "        MOV     A,#28H\n"
                   "        MOVX    @DPTR,A\n"
                   "        MOVX    @DPTR,A\n"
                   "DONE:   SJMP    DONE\n"
                   "        END\n";
    std::string said;
    for (int step = 0; step < 13; ++step) {
        said += act(EngineSession::Action::Step);
    }
    auto count = [&said](const std::string& part) {
        int n = 0;
        for (auto at = said.find(part); at != std::string::npos; at = said.find(part, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("LCD hint: line 2 starts at 40H."), 1) << said;
    EXPECT_EQ(count("LCD hint: the program chose the LCD's 4-bit interface"), 1) << said;
    EXPECT_LT(said.find("line 2 starts at 40H"), said.find("4-bit interface"));
}

// A real board behind the browser's port, as the page's worker has it: here the simulated
// board stands behind the line, and the line can be pulled out.
class PortOfTheBrowser : public InProcessLine {
public:
    explicit PortOfTheBrowser(BoardTimeLine& board) : board_(board) {}
    void sent(const std::uint8_t* bytes, int count) override { board_.sent(bytes, count); }
    int receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) override {
        return board_.receive(buffer, count, timeouts);
    }
    bool lost() const override { return unplugged; }
    bool unplugged = false;

private:
    BoardTimeLine& board_;
};

class RealBoardSession : public ::testing::Test {
protected:
    RealBoardSession()
        : board_(eprom()), port_(board_),
          session_(PortLine{port_, [this](std::chrono::milliseconds t) { board_.pass(t); },
                            "USB serial 0403:6001"}) {
        editor_ = {"counter.asm", PROGRAM, {}, 1};
    }
    std::string act(EngineSession::Action action) {
        return session_.act(action, editor_, listing_);
    }

    BoardTimeLine board_;
    PortOfTheBrowser port_;
    EngineSession session_;
    ListingWindow listing_;
    EngineSession::Editor editor_;
};

TEST_F(RealBoardSession, ConnectNamesTheBoardAndThePortAndTheProgramIsDebuggedAsOnTheDesktop) {
    std::string connected = act(EngineSession::Action::Connect);
    EXPECT_TRUE(has(connected, "no program  |  COM1 (USB serial 0403:6001)  |  Tarnik, monitor "
                               "2.2  |  Board found"))
        << connected;
    std::string stepped = act(EngineSession::Action::Step);
    EXPECT_TRUE(has(stepped, "\"PC\":{\"value\":\"0100\"")) << stepped;
    EXPECT_TRUE(has(stepped, "\"stopwatch\":false")) << stepped;
    // The board's own keys and display are on the desk, not on the page.
    EXPECT_EQ(session_.board(0, 0), "null");
    std::string key = session_.boardInput(EngineSession::Input::Press, 1, 0, 0);
    EXPECT_TRUE(has(key, "\"refusal\":\"there is no simulated board")) << key;
}

TEST_F(RealBoardSession, ARunTowardsALineIsLookedAtAsTheWindowsTimerDoesAndAnUnplugIsNoticed) {
    editor_.text = "        ORG     0\n"
                   "        LJMP    START\n"
                   "        ORG     0100H\n"
                   "START:  SJMP    START\n" // 4
                   "        NOP\n"           // 5, never reached
                   "        END\n";
    act(EngineSession::Action::Reset);
    editor_.cursorLine = 5;
    std::string running = act(EngineSession::Action::RunToCursor);
    EXPECT_TRUE(has(running, "\"stop\":true")) << running;
    // Between two looks of the timer nothing is asked of the board.
    EXPECT_TRUE(has(session_.advance(150), "\"running\":true,\"ended\":false"));
    EXPECT_TRUE(has(session_.advance(100), "\"running\":true,\"ended\":false"));
    port_.unplugged = true;
    std::string lost = session_.advance(250);
    EXPECT_TRUE(has(lost, "\"running\":false")) << lost;
    EXPECT_TRUE(has(lost, "No communication with Tarnik")) << lost;
    EXPECT_TRUE(has(lost, "Not connected")) << lost;
    // Plugged in again, the same session finds it.
    port_.unplugged = false;
    EXPECT_TRUE(has(act(EngineSession::Action::Reset), "\"PC\":{\"value\":\"0000\""));
}

} // namespace
} // namespace tarnik

namespace tarnik {
namespace {

// What escapes a call of the engine comes to the page as words, never as a bare exception.
TEST(EngineGuard, AFailureInsideACallIsAnAnswer) {
    EXPECT_EQ(guardedAnswer([] { return std::string("{\"ok\":true}"); }), "{\"ok\":true}");
    EXPECT_EQ(guardedAnswer([]() -> std::string { throw std::bad_alloc(); }),
              "{\"failure\":\"the engine ran out of memory\"}");
    EXPECT_EQ(guardedAnswer([]() -> std::string { throw std::runtime_error("no room"); }),
              "{\"failure\":\"no room\"}");
    EXPECT_EQ(guardedAnswer([]() -> std::string { throw 7; }),
              "{\"failure\":\"an unexpected failure\"}");
}

} // namespace
} // namespace tarnik
