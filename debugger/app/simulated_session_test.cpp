// A session on the simulated board in this thread, in the board's own time.
#include "debugger/app/console.h"
#include "simulated_session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

// hello_lcd.asm as tarnikasm writes it: its HEX file and listing in a folder of their own.
std::string helloHex() {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-session");
    fs::create_directories(dir);
    fs::copy_file(std::string(TESTDATA_DIR) + "/labels_macro_if.hex", dir / "prog.hex",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(TESTDATA_DIR) + "/labels_macro_if.lst", dir / "prog.lst",
                  fs::copy_options::overwrite_existing);
    return (dir / "prog.hex").string();
}

// The commands of a student's session, and everything the console printed for them.
std::string session(const std::vector<std::string>& commands) {
    board::Eprom eprom{};
    std::ostringstream err;
    EXPECT_TRUE(simulatedBoardEprom(1, 22, eprom, err));
    std::ostringstream out;
    SimulatedSession s(eprom);
    ConsoleFrontEnd console(s.session(), out);
    console.start(helloHex());
    for (const std::string& c : commands) {
        console.feed(c);
    }
    return out.str();
}

TEST(SimulatedSession, StepsRunsAndStopsInBoardTime) {
    std::string out = session({"step", "step", "runto :19", "tover", "run", "sleep 100", "stop"});
    EXPECT_NE(out.find("Board: Makerlabs TRNK-1 v1 s2.2 on COM1 (simulated board)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Status: prog.hex  |  COM1 (simulated board)  |  Tarnik, monitor 2.2  |  "
                       "Stepping"),
              std::string::npos);
    EXPECT_NE(out.find("* 0100: 7F 03     MOV   R7,#03H"), std::string::npos) << out;
    EXPECT_NE(out.find("PC=010C"), std::string::npos); // on LCALL DELAY_MS, line 19... 20
    EXPECT_NE(out.find("PC=010F"), std::string::npos); // over it, then held in SJMP FOREVER
    EXPECT_NE(out.find("Running freely"), std::string::npos);
    EXPECT_EQ(out.find("No communication"), std::string::npos);
}

TEST(SimulatedSession, TheSameCommandsGiveTheSameOutput) {
    const std::vector<std::string> commands = {"step", "next", "next",  "runto 0100", "wait",
                                               "stop", "step", "reset", "run",        "stop"};
    std::string first = session(commands);
    EXPECT_EQ(session(commands), first);
    EXPECT_NE(first.find("Running to 0100H"), std::string::npos) << first;
}

// Time passes for a running program only when the session is advanced.
TEST(SimulatedSession, TheBoardRunsWhenAdvanced) {
    board::Eprom eprom{};
    std::ostringstream err;
    ASSERT_TRUE(simulatedBoardEprom(1, 22, eprom, err));
    EXPECT_FALSE(simulatedBoardEprom(9, 22, eprom, err));
    EXPECT_EQ(err.str(), "tarnik: there is no simulated board 9 with monitor 2.2\n");
    std::ostringstream out;
    SimulatedSession s(eprom);
    ConsoleFrontEnd console(s.session(), out);
    console.start(helloHex());
    console.feed("runto 0200"); // never reached: the program loops at 010FH
    ASSERT_EQ(s.session().state(), DebugState::RunningToLine);
    EXPECT_TRUE(s.running());
    s.session().wait(); // the window's timer: the run goes on
    EXPECT_EQ(s.session().state(), DebugState::RunningToLine);
    std::uint64_t before = s.line().board().cycles();
    s.advance(std::chrono::milliseconds(500));
    // To the instruction that ends past the time.
    EXPECT_NEAR(static_cast<double>(s.line().board().cycles() - before),
                board::CYCLES_PER_SECOND / 2.0, 4);
    console.feed("stop");
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.session().state(), DebugState::Stepping);

    // Beside a window the timer looks at the run every 200 ms: a run over a delay of 200 ms
    // ends by itself.
    console.feed(std::string("open ") + TESTDATA_DIR + "/delay.hex");
    console.feed("runto 0105");
    ASSERT_EQ(s.session().state(), DebugState::RunningToLine) << out.str();
    EXPECT_FALSE(s.advanceAsWindow(std::chrono::milliseconds(100)));
    EXPECT_EQ(s.session().state(), DebugState::RunningToLine);
    std::optional<Outcome> ended = s.advanceAsWindow(std::chrono::milliseconds(350));
    EXPECT_EQ(s.session().state(), DebugState::Stepping);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->views.registers["PC"], "0105");
}

} // namespace
} // namespace tarnik
