// The debugger against the simulated board: tarnik --console on the pseudo-terminal that
// tarnik-board serves, the real monitor on the other side.
#include "tests/support/child_process.h"
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

using testing::ChildProcess;

fs::path workDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Assembles the source into dir; answers the HEX file.
std::string assemble(const fs::path& dir, const std::string& name, const std::string& source) {
    std::ofstream(dir / (name + ".asm")) << source;
    EXPECT_EQ(
        testing::runCommand(std::string(TARNIKASM) + " " + (dir / (name + ".asm")).string()).status,
        0);
    return (dir / (name + ".hex")).string();
}

const char* const program = "        LJMP START\n"
                            "        ORG 0100H\n"
                            "START:  MOV SP,#5FH\n"      // 0100
                            "        LCALL LCD_INIT\n"   // 0103
                            "        MOV R7,#200\n"      // 0106
                            "LOOP:   DJNZ R7,LOOP\n"     // 0108
                            "        MOV A,#2\n"         // 010A
                            "        LCALL DELAY_MS\n"   // 010C
                            "        MOV DPTR,#TEXT\n"   // 010F
                            "        LCALL WRITE_TEXT\n" // 0112
                            "DONE:   SJMP DONE\n"        // 0115
                            "TEXT:   DB 'SIMULATED',0\n";

TEST(SimulatedBoard, TheDebuggerStepsRunsAndResetsTheBoard) {
    fs::path dir = workDir("simulated-board");
    std::string hex = assemble(dir, "prog", program);
    ChildProcess board({TARNIK_BOARD, "--lcd"});
    ASSERT_TRUE(board.readUntil("\n"));
    std::string line = board.output.substr(0, board.output.find('\n'));
    ASSERT_EQ(line.rfind("/dev/pts/", 0), 0U) << board.output;

    ChildProcess debugger({TARNIK, "--console", "--port", "1=" + line, hex});
    auto command = [&debugger](const std::string& c, const std::string& expect) {
        debugger.write(c + "\n");
        EXPECT_TRUE(debugger.readUntil(expect)) << c << ": no " << expect << "\n"
                                                << debugger.output;
    };
    ASSERT_TRUE(debugger.readUntil("* 0000: 02 01 00  LJMP  START (0100H)")) << debugger.output;
    command("step", "PC=0100");
    command("step", "PC=0103");
    command("over", "PC=0106"); // LCD_INIT at full speed
    command("step", "PC=0108");
    command("next", "PC=010A"); // the DJNZ loop, run to the line after it
    command("step", "PC=010C");
    command("step", "PC=8110");
    // The program view shows the monitor's own code: the entry table, then DELAY_MS.
    EXPECT_NE(debugger.output.find("* 8110: 21 "), std::string::npos);
    command("step", "PUSH  B");
    command("run", "State: Detached");
    EXPECT_TRUE(board.readUntil("LCD \"SIMULATED       \" \"                \"")) << board.output;

    // After a free run only the reset key brings the monitor back; then Reset loads again.
    board.write("reset\n");
    command("reset", "State: Stepping");
    command("step", "PC=0100");
    // The reset key while stepping: the next step finds the monitor in its command loop.
    board.write("reset\n");
    command("step", "Program reset");
    EXPECT_TRUE(debugger.readUntil("State: Stepping")) << debugger.output;
    command("step", "PC=0100");
    debugger.write("quit\n");
    EXPECT_EQ(debugger.finish(), 0);
    board.closeInput(); // the end of standard input ends the board
    EXPECT_EQ(board.finish(), 0);
    fs::remove_all(dir);
}

// On a line that loses and damages replies, every step the debugger shows is one instruction
// on from the one before: no instruction passes unseen.
// At full speed the board still serves the debugger: it keeps to real time while the line
// is in use, and the monitor's time-outs hold.
TEST(SimulatedBoard, AtFullSpeedTheDebuggerStillDownloadsAndSteps) {
    fs::path dir = workDir("max-speed");
    std::string hex = assemble(dir, "prog", program);
    ChildProcess board({TARNIK_BOARD, "--speed", "max", "--lcd"});
    ASSERT_TRUE(board.readUntil("\n"));
    std::string line = board.output.substr(0, board.output.find('\n'));
    ChildProcess debugger({TARNIK, "--console", "--port", "1=" + line, hex});
    ASSERT_TRUE(debugger.readUntil("* 0000: 02 01 00  LJMP  START (0100H)")) << debugger.output;
    debugger.write("step\n");
    EXPECT_TRUE(debugger.readUntil("PC=0100")) << debugger.output;
    debugger.write("run\n");
    EXPECT_TRUE(debugger.readUntil("State: Detached")) << debugger.output;
    EXPECT_TRUE(board.readUntil("LCD \"SIMULATED       \"")) << board.output;
    debugger.write("quit\n");
    fs::remove_all(dir);
}

// Reset or Open while a run to a line goes on holds the program first, as Stop does, and
// loads again: the real monitor on the other side.
TEST(SimulatedBoard, ResetAndOpenDuringARunToLoadAgain) {
    fs::path dir = workDir("run-to-reset");
    std::string hex = assemble(dir, "prog", program);
    ChildProcess board({TARNIK_BOARD});
    ASSERT_TRUE(board.readUntil("\n"));
    std::string line = board.output.substr(0, board.output.find('\n'));
    ChildProcess debugger({TARNIK, "--console", "--port", "1=" + line, hex});
    ASSERT_TRUE(debugger.readUntil("* 0000: 02 01 00  LJMP  START (0100H)")) << debugger.output;
    for (const std::string& again : {std::string("reset"), "open " + hex}) {
        debugger.write("step\nrunto 0117\n"); // the text after SJMP DONE: never reached
        EXPECT_TRUE(debugger.readUntil("State: RunningToLine")) << debugger.output;
        std::size_t from = debugger.output.size();
        debugger.write(again + "\nabout\n");
        EXPECT_TRUE(debugger.readUntil("Version")) << debugger.output;
        std::string after = debugger.output.substr(from);
        EXPECT_NE(after.find("State: Stepping"), std::string::npos) << again << "\n" << after;
        EXPECT_EQ(after.find("No communication"), std::string::npos) << again << "\n" << after;
    }
    debugger.write("quit\n");
    fs::remove_all(dir);
}

TEST(SimulatedBoard, StepsOnANoisyLineNeverSkipAnInstruction) {
    fs::path dir = workDir("simulated-noisy");
    std::string source = "        LJMP 0100H\n        ORG 0100H\n";
    for (int i = 0; i < 60; ++i) {
        source += "        NOP\n";
    }
    std::string hex = assemble(dir, "nops", source + "        SJMP $\n");
    ChildProcess board({TARNIK_BOARD, "--faults", "drop=0.08,corrupt=0.08", "--seed", "7"});
    ASSERT_TRUE(board.readUntil("\n"));
    std::string line = board.output.substr(0, board.output.find('\n'));
    ChildProcess debugger({TARNIK, "--console", "--port", "1=" + line, hex});
    auto run = [&debugger](const std::string& c) {
        std::size_t from = debugger.output.size();
        debugger.write(c + "\nabout\n");
        EXPECT_TRUE(debugger.readUntil("Version 4.0.1", 30)) << debugger.output;
        return debugger.output.substr(from);
    };
    auto last = [](const std::string& text, const std::string& key, std::size_t length) {
        std::size_t at = text.rfind(key);
        return at == std::string::npos ? std::string() : text.substr(at + key.size(), length);
    };
    std::string start = run("show");
    int expected = last(start, "State: ", 8) == "Stepping" ? 0x0100 : -1;
    int checked = 0;
    for (int i = 0; i < 40; ++i) {
        std::string out = run(expected < 0 ? "reset" : "step");
        if (last(out, "State: ", 8) != "Stepping") {
            expected = -1; // no communication after all attempts: a Reset loads again
            continue;
        }
        int pc = std::stoi(last(out, "PC=", 4), nullptr, 16);
        if (expected < 0) {
            EXPECT_EQ(pc, 0x0000);
            expected = 0x0100;
            continue;
        }
        EXPECT_EQ(pc, expected) << out;
        expected = pc + 1;
        ++checked;
    }
    EXPECT_GE(checked, 20);
    debugger.write("quit\n");
    debugger.finish();
    board.closeInput();
    board.finish();
    fs::remove_all(dir);
}

// tarnik --sim: the board inside the debugger. keypad_sum.asm reads two numbers from the keys
// and shows their sum on the display.
TEST(TarnikSim, TheConsoleTypesOnTheBoardsKeysAndReadsItsDisplay) {
    fs::path dir = workDir("sim-keypad");
    std::ifstream example(std::string(EXAMPLES_DIR) + "/keypad_sum.asm");
    std::string source((std::istreambuf_iterator<char>(example)), {});
    std::string hex = assemble(dir, "keypad_sum", source);
    struct Case {
        std::vector<std::string> options;
        const char* identification;
    };
    const Case cases[] = {
        {{}, "Board: Makerlabs TRNK-1 v1 s2.2 on COM1 (/dev/pts/"},
        {{"--model", "3", "--monitor", "24"}, "Board: Makerlabs TRNK-L v1 s2.4 on COM1 (/dev/pts/"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {TARNIK, "--console", "--sim"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(hex);
        ChildProcess debugger(argv);
        debugger.write("run\nkey 1\nkey 2\nkey ENT\nkey 3\nkey 0\nkey ENT\nsleep 200\nlcd\n"
                       "quit\n");
        EXPECT_EQ(debugger.finish(), 0);
        EXPECT_NE(debugger.output.find(c.identification), std::string::npos) << debugger.output;
        EXPECT_NE(debugger.output.find("LCD \"A+B=42          \" \"                \""),
                  std::string::npos)
            << debugger.output;
    }
    fs::remove_all(dir);
}

// bit_ops.asm reads key 1 of the board as a bit: the LEDs on P1.7 and P1.6 follow it.
TEST(TarnikSim, TheBitExampleFollowsAKeyOfTheBoard) {
    fs::path dir = workDir("sim-bits");
    std::ifstream example(std::string(EXAMPLES_DIR) + "/bit_ops.asm");
    std::string source((std::istreambuf_iterator<char>(example)), {});
    ChildProcess debugger({TARNIK, "--console", "--sim", assemble(dir, "bit_ops", source)});
    debugger.write("run\npress 1\nsleep 200\nstop\nrun\nrelease 1\nsleep 200\nstop\nrun\nkey 0\n"
                   "sleep 200\nstop\nquit\n");
    EXPECT_EQ(debugger.finish(), 0);
    std::vector<std::string> p1;
    for (std::size_t at = 0;
         (at = debugger.output.find("Running freely", at)) != std::string::npos;) {
        std::size_t value = debugger.output.find("P1=", at);
        ASSERT_NE(value, std::string::npos);
        at = value;
        p1.push_back(debugger.output.substr(value + 3, 2));
    }
    // Held: P1.7 low. Let go: P1.6 low. Key 0: the flag forgotten.
    EXPECT_EQ(p1, (std::vector<std::string>{"7F", "BF", "FF"})) << debugger.output;
    fs::remove_all(dir);
}

TEST(TarnikSim, NoBoardOutlivesTheDebugger) {
    fs::path dir = workDir("sim-kill");
    std::string hex = assemble(dir, "p", "        LJMP 0100H\n        ORG 0100H\n        SJMP $\n");
    pid_t pid = 0;
    {
        ChildProcess debugger({TARNIK, "--console", "--sim", hex});
        ASSERT_TRUE(debugger.readUntil("State: Stepping")) << debugger.output;
        pid = debugger.pid();
        kill(pid, SIGKILL);
        debugger.finish();
    }
    // Nothing is left whose parent was the debugger: the board was a thread of it.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        std::size_t close = line.rfind(')');
        std::istringstream rest(close == std::string::npos ? "" : line.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        EXPECT_NE(parent, pid) << entry.path();
    }
    // Without --sim nothing of a board is started: COM1 to COM4 are searched as always.
    testing::Command none =
        testing::runCommand(std::string(TARNIK) +
                            " --console --port 1=/nonexistent/a --port 2=/nonexistent/b "
                            "--port 3=/nonexistent/c --port 4=/nonexistent/d " +
                            hex + " </dev/null");
    EXPECT_NE(none.output.find("No communication with Tarnik"), std::string::npos);
    EXPECT_EQ(none.output.find("Board:"), std::string::npos);
    fs::remove_all(dir);
}

TEST(SimulatedBoard, CommandLine) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--model 2 --monitor 30", 2, "no monitor 3.0 for the Tarnik-R board"},
        {"--model 5", 2, "bad argument --model 5"},
        {"--speed slow", 2, "bad argument --speed slow"},
        {"--faults drop=2", 2, "bad argument --faults drop=2"},
        {"--load /nonexistent/x.hex", 2, "cannot open /nonexistent/x.hex"},
        {"--frobnicate", 2, "--frobnicate"},
        {"--model", 2, "tarnik-board: --model wants a value"},
        {"--load /tmp", 2, "/tmp is not a regular file"},
        {"--help", 0, "Usage: tarnik-board"},
    };
    fs::path dir = workDir("board-command-line");
    std::string hex =
        assemble(dir, "high", "        ORG 7F00H\n        DB 1\n        ORG 8000H\n        DB 2\n");
    testing::Command high =
        testing::runCommand(std::string(TARNIK_BOARD) + " --load " + hex + " </dev/null");
    EXPECT_EQ(high.status, 2);
    EXPECT_NE(high.output.find("the program reaches 8000H, where the monitor's EPROM is"),
              std::string::npos)
        << high.output;
    // The trace must reach its file: a full disk is no success.
    testing::Command full = testing::runCommand("(" + std::string(TARNIK_BOARD) + " --trace 3 " +
                                                hex + " > /dev/full)");
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.output.find("cannot write the trace: No space left on device"),
              std::string::npos)
        << full.output;
    for (const auto& c : cases) {
        testing::Command r =
            testing::runCommand(std::string(TARNIK_BOARD) + " " + c.arguments + " </dev/null");
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << ": " << r.output;
    }
    fs::remove_all(dir);
}

TEST(SimulatedBoard, LoadRunAndTheLinkPath) {
    fs::path dir = workDir("simulated-run");
    std::string hex = assemble(dir, "hello",
                               "        LJMP 0100H\n        ORG 0100H\n        LCALL LCD_INIT\n"
                               "        MOV DPTR,#T\n        LCALL WRITE_TEXT\n        SJMP $\n"
                               "T:      DB 'RUNNING',0\n");
    std::string link = (dir / "tty").string();
    ChildProcess board({TARNIK_BOARD, "--load", hex, "--run", "--lcd", "--link", link});
    EXPECT_TRUE(board.readUntil("LCD \"RUNNING         \"")) << board.output;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), board.output.substr(0, board.output.find('\n')));
    kill(board.pid(), SIGTERM);
    EXPECT_EQ(board.finish(), 0);
    EXPECT_FALSE(fs::exists(link)); // taken away again

    // The terminal it ran in closed: the link goes too.
    ChildProcess hungUp({TARNIK_BOARD, "--link", link});
    ASSERT_TRUE(hungUp.readUntil("\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    kill(hungUp.pid(), SIGHUP);
    EXPECT_EQ(hungUp.finish(), 0);
    EXPECT_FALSE(fs::exists(link));
    fs::remove_all(dir);
}

} // namespace
} // namespace tarnik
