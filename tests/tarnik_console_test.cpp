// tarnik --console against a scripted board on a pseudo-terminal.
#include "debugger/link/tarnik_rs.h"
#include "tests/support/hex_file.h"
#include "tests/support/occurrences.h"
#include "tests/support/run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

using tarnik::testing::occurrences;

// The commands go to stdin through a file named by the process id, so test binaries running at
// once do not overwrite each other's input.
std::string runConsole(const std::string& arguments, const std::string& input) {
    fs::path commands =
        fs::temp_directory_path() / (std::to_string(getpid()) + "-tarnik-console-commands.txt");
    std::ofstream(commands) << input;
    return testing::runCommand(std::string(TARNIK) + " --console " + arguments + " < " +
                               commands.string())
        .output;
}

TEST(TarnikConsole, LoadsStepsAndShowsThePanels) {
    testing::BoardPeer peer;
    // SP of 07 shows up in the stack panel as the "* > 07:00" line checked below.
    peer.model.registers[REG_SP] = 0x07;
    // Each step answers the next PC: 0000 goes to 0100, as the LJMP at 0000 says, and any other
    // address moves on by three, the length of the LCALL at 0100.
    peer.model.stepTo = [](std::uint16_t pc) -> std::uint16_t {
        return pc == 0 ? 0x0100 : static_cast<std::uint16_t>(pc + 3);
    };
    std::string hex = testing::hexFile("tarnik-console.hex", 0, testing::stepProgram());
    // Only COM1 is named, and it points at the peer's pseudo-terminal, so the debugger finds the
    // board there.
    std::string out = runConsole("--port 1=" + peer.slavePath + " " + hex, "step\nbogus\nquit\n");
    EXPECT_NE(out.find("State: Stepping\nProgram:\n* 0000: 02 01 00  LJMP  0100H\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("* 0100: 12 81 10  LCALL DELAY_MS (8110H)\n"), std::string::npos);
    EXPECT_NE(out.find("PC=0100"), std::string::npos);
    EXPECT_NE(out.find("* > 07:00\n"), std::string::npos);
    EXPECT_NE(out.find("bogus: unknown command"), std::string::npos);
}

TEST(TarnikConsole, CommandsThatAreNotAvailableAndMessages) {
    fs::path folder = fs::temp_directory_path() / (std::to_string(getpid()) + "-console-d.hex");
    fs::create_directories(folder);
    fs::path fifo = fs::temp_directory_path() / (std::to_string(getpid()) + "-console-f.hex");
    // Opening a FIFO for reading blocks until a writer appears, so the test expects it to be
    // refused as not a regular file before any read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0); // would hold the debugger up for ever
    // Every port is missing, so the session stays Idle. Of the five sleeps, abc, -5, the value too
    // big for any integer and 60001 are refused, and sleep 0 is accepted, which gives the count of
    // 4 checked below.
    std::string out = runConsole("--port 1=/nonexistent/tty --port 2=/nonexistent/tty "
                                 "--port 3=/nonexistent/tty --port 4=/nonexistent/tty",
                                 "step\nreset\nopen /nonexistent/x.hex\nopen " + folder.string() +
                                     "\nopen " + fifo.string() + "\n" + std::string(100000, 'x') +
                                     "\nsleep abc\nsleep -5\nsleep 99999999999999999999\n"
                                     "sleep 60001\nsleep 0\nabout\n");
    EXPECT_NE(out.find("State: Idle\n"), std::string::npos);
    // The error box of the first open follows straight after the two refusals, which shows no
    // panels were printed between them.
    EXPECT_NE(out.find("step: not available now (state Idle)\nreset: not available now (state "
                       "Idle)\n[ Error! ]"),
              std::string::npos)
        << out; // an unavailable command prints no panels
    EXPECT_NE(out.find("[ Error! ]\nCannot open the file:\n\n /nonexistent/x.hex\n"),
              std::string::npos);
    for (const fs::path& special : {folder, fifo}) {
        EXPECT_NE(out.find("[ Error! ]\nCannot open the file:\n\n " + special.string() +
                           " (not a regular file)\n"),
                  std::string::npos)
            << out;
    }
    // A sleep that is no number of milliseconds, or longer than a minute, is refused.
    EXPECT_EQ(occurrences(out, "sleep: MS is a whole number of milliseconds, 0 to 60000\n"), 4)
        << out;
    // An endless line is refused and reading goes on with the next one.
    EXPECT_NE(out.find("line too long"), std::string::npos);
    // The long line is dropped whole, not echoed back as an unknown command.
    EXPECT_EQ(out.find("xxxxxxxx"), std::string::npos);
    // The closing about shows reading carried on through every line after the refused ones.
    EXPECT_NE(out.find("Version"), std::string::npos) << out;
    fs::remove(folder);
    fs::remove(fifo);
}

// The input is empty, so the session ends at end of file after only the attempt to attach.
TEST(TarnikConsole, NoBoardAnywhere) {
    std::string hex = testing::hexFile("tarnik-console2.hex", 0, testing::stepProgram());
    std::string out = runConsole("--port 1=/nonexistent/a --port 2=/nonexistent/b "
                                 "--port 3=/nonexistent/c --port 4=/nonexistent/d " +
                                     hex,
                                 "");
    EXPECT_NE(out.find("[ Error! ]\nNo communication with Tarnik \n- Connect, \n"),
              std::string::npos);
    // Each device tried, and why: named ports, so no USB adapter is searched.
    EXPECT_NE(out.find("Tried:\n  COM1 (/nonexistent/a): no such device\n  COM2 (/nonexistent/b): "
                       "no such device\n  COM3 (/nonexistent/c): no such device\n  COM4 "
                       "(/nonexistent/d): no such device\nState: Detached"),
              std::string::npos)
        << out;
    // Without a board the program stays loaded and is shown greyed in the Detached state.
    EXPECT_NE(out.find("State: Detached\nProgram: (greyed)\n* 0000: 02 01 00  LJMP  0100H"),
              std::string::npos)
        << out;
}

// help lists every command of the console, a line each, those of the simulated board apart.
TEST(TarnikConsole, HelpListsEveryCommand) {
    std::string out = runConsole("", "help\n");
    std::size_t list = out.find("Commands, one a line:\n");
    ASSERT_NE(list, std::string::npos) << out;
    const char* const lines[] = {
        "  open FILE ",
        "  reset ",
        "  step ",
        "  over ",
        "  tover ",
        "  next ",
        "  runto ADDR|:N ",
        "  run ",
        "  stop ",
        "  wait ",
        "  show ",
        "  source ",
        "  sleep MS ",
        "  help ",
        "  about ",
        "  quit ",
        "With --sim, the simulated board:\n",
        "  key K ",
        "  press K ",
        "  release K ",
        "  boardreset ",
        "  lcd ",
        "  adc N V ",
        "  pin P L ",
        "  io ",
    };
    // Each line is searched from where the previous one was found, so the entries must come in
    // this order. On a miss at is kept, so the lines after it are still checked.
    std::size_t at = list;
    for (const char* line : lines) {
        // The leading newline anchors the match at the start of a line, and the trailing space in
        // each entry needs text after the command's name.
        std::size_t next = out.find(std::string("\n") + line, at);
        EXPECT_NE(next, std::string::npos) << line << "\n" << out.substr(list);
        at = next == std::string::npos ? at : next;
    }
    EXPECT_EQ(out.find("Przygotowanie"), std::string::npos); // not the window's help text
    EXPECT_NE(runConsole("", "bogus\n").find("bogus: unknown command (help lists them)"),
              std::string::npos);
}

TEST(TarnikConsole, Usage) {
    // Port 99 is not one the console accepts, so the option is refused with its usage message.
    std::string out = runConsole("--port 99=/x", "");
    EXPECT_NE(out.find("--port wants N=PATH"), std::string::npos);
}

} // namespace
} // namespace tarnik
