// Stepping back on the simulated board, through the debugging session in the board's own time:
// back k steps gives every view and the whole board as they were, forward k steps again gives
// them as the first time (keys pressed on the way replayed); Run back stops at the breakpoints
// hit before; an input after going back starts a new future; a real board refuses.
#include "board/hardware/board_state.h"
#include "debugger/app/console.h"
#include "debugger/app/simulated_session.h"
#include "tests/support/assemble_text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

class StepBack : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / (std::to_string(getpid()) + "-step-back");
        fs::create_directories(dir_);
        board::Eprom eprom{};
        std::ostringstream err;
        ASSERT_TRUE(simulatedBoardEprom(1, 22, eprom, err));
        simulated_ = std::make_unique<SimulatedSession>(eprom);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Assembles the source and opens its HEX file (the listing beside it).
    Outcome open(const std::string& name, const std::string& source) {
        tasm::testing::Assembled a = tasm::testing::assembleText(source);
        EXPECT_FALSE(a.hex.empty()) << a.listing;
        std::ofstream(dir_ / (name + ".hex")) << a.hex;
        std::ofstream(dir_ / (name + ".lst")) << a.listing;
        return session().openFile((dir_ / (name + ".hex")).string());
    }
    Outcome openExample(const std::string& file) {
        std::ifstream in(std::string(EXAMPLES_DIR) + "/" + file);
        std::ostringstream text;
        text << in.rdbuf();
        return open(fs::path(file).stem().string(), text.str());
    }
    DebugSession& session() { return simulated_->session(); }
    // Step over Tarnik subroutines: a monitor's routine runs to its end as one step, the
    // window's timer looking every 200 ms.
    Outcome stepOverTarnik() {
        Outcome o = session().stepOverTarnik();
        for (int look = 0; session().running() && look < 50; ++look) {
            if (std::optional<Outcome> ended =
                    simulated_->advanceAsWindow(std::chrono::milliseconds(200))) {
                o = *ended;
            }
        }
        return o;
    }
    board::TarnikBoard& board() { return simulated_->line().board(); }

    // Everything the student sees and the whole board, as lines.
    std::vector<std::string> everything(const Outcome& o) {
        std::vector<std::string> lines = board::stateLines(board());
        const SessionViews& v = o.views;
        for (const auto* list : {&v.program, &v.ramRows, &v.stack, &v.source}) {
            for (const std::string& item : list->items) {
                lines.push_back("view: " + item);
            }
            lines.push_back("view selected: " + std::to_string(list->selected));
        }
        for (const auto& [name, value] : v.registers.values) {
            lines.push_back("register " + name + ": " + value +
                            (v.registers.changed.count(name) != 0 ? " (changed)" : ""));
        }
        lines.push_back("status: " + v.status);
        lines.push_back("where: " + v.where);
        return lines;
    }

    fs::path dir_;
    std::unique_ptr<SimulatedSession> simulated_;
};

// Every part of the board takes part in one example or another.
struct Walk {
    const char* example;
    int steps;
    int back;
    int keyDownAt; // the step before which key 5 goes down (and up three steps later); 0: none
};

const Walk WALKS[] = {
    {"hello_lcd.asm", 24, 10, 0},       // the LCD through the monitor's routines
    {"display_counter.asm", 30, 12, 0}, // the 7-segment display
    {"dac_sine.asm", 40, 15, 0},        // the D/A converter and the scope
    {"stepper.asm", 30, 12, 0},         // the 8255 and the motor
    {"voltmeter.asm", 30, 12, 0},       // the A/D converter
    {"switches_lamps.asm", 20, 8, 0},   // the 8255's switches, the LEDs
    {"bit_ops.asm", 25, 10, 4},         // keys pressed on the way
    {"delay_blink.asm", 20, 8, 6},
};

TEST_F(StepBack, BackAndForwardAgainShowEverythingAsTheFirstTime) {
    for (const Walk& w : WALKS) {
        SCOPED_TRACE(w.example);
        Outcome o = openExample(w.example);
        ASSERT_EQ(o.views.state, DebugState::Stepping) << o.refusal;
        ASSERT_FALSE(o.actions.back) << "nothing to go back to after a load";
        std::vector<std::vector<std::string>> seen{everything(o)};
        for (int i = 1; i <= w.steps; ++i) {
            if (w.keyDownAt != 0 && i == w.keyDownAt) {
                session().pressKey(*board::Key::named("5"));
            }
            if (w.keyDownAt != 0 && i == w.keyDownAt + 3) {
                session().releaseKey(*board::Key::named("5"));
            }
            o = stepOverTarnik();
            ASSERT_EQ(o.views.state, DebugState::Stepping) << "step " << i;
            seen.push_back(everything(o));
        }
        for (int j = 1; j <= w.back; ++j) {
            o = session().stepBack();
            ASSERT_FALSE(o.refused()) << o.refusal;
            auto differences = board::stateDifferences(seen[w.steps - j], everything(o));
            ASSERT_TRUE(differences.empty()) << "back " << j << ":\n"
                                             << differences.front() << "\n(" << differences.size();
        }
        ASSERT_TRUE(o.views.timeline);
        EXPECT_EQ(o.views.timeline->current, w.steps - w.back);
        EXPECT_EQ(o.views.timeline->points.size(), static_cast<std::size_t>(w.steps + 1));
        for (int j = 1; j <= w.back; ++j) {
            o = stepOverTarnik();
            auto differences = board::stateDifferences(seen[w.steps - w.back + j], everything(o));
            ASSERT_TRUE(differences.empty()) << "forward " << j << ":\n" << differences.front();
        }
        EXPECT_EQ(o.views.timeline->current, w.steps) << "the recorded future was kept";
        EXPECT_TRUE(o.said.empty() || o.said.front().text.find("dropped") == std::string::npos);
    }
}

// Line numbers in the comments: breakpoints go on them.
const char* const LOOP = R"(            ORG     0
            LJMP    START
            ORG     0100H
START:      MOV     SP,#5FH         ; 4   0100H
            MOV     R7,#3           ; 5   0103H
LOOP:       INC     30H             ; 6   0105H
            MOV     P1,30H          ; 7   0107H
            DJNZ    R7,LOOP         ; 8   010AH
DONE:       SJMP    DONE            ; 9   010CH
            END
)";

TEST_F(StepBack, RunBackStopsAtTheBreakpointsHitBeforeThenAtTheStart) {
    ASSERT_EQ(open("loop", LOOP).views.state, DebugState::Stepping);
    EXPECT_TRUE(session().stepBack().refused()) << "nothing before the load";
    ASSERT_FALSE(session().setBreakpointAtLine(7).refused());
    for (int pass = 1; pass <= 2; ++pass) {
        Outcome o = session().run();
        while (session().running()) {
            if (std::optional<Outcome> ended =
                    simulated_->advanceAsWindow(std::chrono::milliseconds(200))) {
                o = *ended;
            }
        }
        ASSERT_EQ(o.views.stoppedAt, std::optional<std::uint16_t>(0x0107)) << "pass " << pass;
    }
    session().step();
    session().step();
    Outcome o = session().runBack();
    EXPECT_EQ(o.answer, "back to the breakpoint at 0107H");
    EXPECT_EQ(o.views.registers["PC"], "0107");
    EXPECT_EQ(board().cpu().iram[0x30], 2) << "the second pass";
    o = session().runBack();
    EXPECT_EQ(o.answer, "back to the breakpoint at 0107H");
    EXPECT_EQ(board().cpu().iram[0x30], 1) << "the first pass";
    o = session().runBack();
    EXPECT_EQ(o.answer, "back to the start of the recording");
    EXPECT_EQ(o.views.registers["PC"], "0000");
    EXPECT_FALSE(o.actions.back);
    EXPECT_EQ(session().runBack().refusal,
              "this is where the recording starts: there is nothing before it");
    // The timeline moves the whole board to any point, forward too.
    o = session().goToPoint(static_cast<int>(o.views.timeline->points.size()) - 1);
    EXPECT_FALSE(o.refused()) << o.refusal;
    EXPECT_EQ(board().cpu().iram[0x30], 2);
    EXPECT_TRUE(session().goToPoint(99).refused());
}

TEST_F(StepBack, AnInputAfterGoingBackStartsANewFutureAndALoadANewHistory) {
    ASSERT_EQ(open("loop", LOOP).views.state, DebugState::Stepping);
    for (int i = 0; i < 4; ++i) {
        session().step();
    }
    session().stepBack();
    session().stepBack();
    Outcome o = session().setKnob(2, 99);
    ASSERT_FALSE(o.said.empty());
    EXPECT_EQ(o.said.front().text,
              "A new input after going back: what was recorded after this point is dropped.");
    ASSERT_TRUE(o.views.timeline);
    EXPECT_EQ(o.views.timeline->points.size(), 3U);
    EXPECT_EQ(o.views.timeline->current, 2);
    o = session().step();
    EXPECT_EQ(o.views.timeline->points.size(), 4U);

    o = session().reloadProgram();
    EXPECT_EQ(o.views.timeline->points.size(), 1U) << "the history starts again";
    EXPECT_FALSE(o.actions.back);
}

TEST(StepBackOnARealBoard, IsRefusedAndSaysWhy) {
    TarnikRS link(PortMap{}, [](std::chrono::milliseconds) {});
    DebugSession session(link);
    Outcome o = session.stepBack();
    EXPECT_EQ(o.refusal, DebugSession::REAL_BOARD_CANNOT_GO_BACK);
    EXPECT_FALSE(o.actions.back);
    EXPECT_FALSE(o.views.timeline);
    EXPECT_EQ(session.runBack().refusal, DebugSession::REAL_BOARD_CANNOT_GO_BACK);
}

// The console's back, runback and timeline.
TEST_F(StepBack, TheConsoleGoesBackAndListsTheTimeline) {
    tasm::testing::Assembled a = tasm::testing::assembleText(LOOP);
    std::ofstream(dir_ / "loop.hex") << a.hex;
    std::ofstream(dir_ / "loop.lst") << a.listing;
    std::ostringstream out;
    ConsoleFrontEnd console(session(), out);
    console.start((dir_ / "loop.hex").string());
    std::vector<std::string> printed; // what each command printed
    for (const char* command : {"step", "step", "step", "back", "timeline", "runback", "back",
                                "timeline 3", "timeline 0"}) {
        std::size_t before = out.str().size();
        console.feed(command);
        printed.push_back(out.str().substr(before));
    }
    EXPECT_NE(printed[3].find("* 0103: 7F 03     MOV   R7,#03H"), std::string::npos) << printed[3];
    EXPECT_NE(printed[4].find("*    3  PC=0103"), std::string::npos) << printed[4];
    EXPECT_NE(printed[4].find("point 3 of 4: "), std::string::npos) << printed[4];
    EXPECT_NE(printed[5].find("back to the start of the recording"), std::string::npos)
        << printed[5];
    EXPECT_NE(printed[5].find("* 0000: 02 01 00  LJMP  START (0100H)"), std::string::npos);
    EXPECT_EQ(printed[6], "back: this is where the recording starts: there is nothing before it\n");
    EXPECT_NE(printed[7].find("* 0103: 7F 03"), std::string::npos) << printed[7];
    EXPECT_EQ(printed[8], "timeline: N is the number of a point, as timeline lists them\n");
}

} // namespace
} // namespace tarnik
