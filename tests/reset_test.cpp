// Reset, as a student uses it against the simulated board: after assembling the program again,
// and while the program runs.
#include "tests/support/console_session.h"
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

using Session = testing::ConsoleSession;

std::string counterSource(const std::string& title, const std::string& comment = "the title") {
    return "        LJMP    START\n"
           "        ORG     0100H\n"
           "START:  MOV     SP,#5FH\n"
           "        LCALL   LCD_INIT\n"
           "        MOV     DPTR,#TITLE\n"
           "        LCALL   WRITE_TEXT      ; " +
           comment +
           "\n"
           "AGAIN:  LCALL   WAIT_KEY\n"
           "        SJMP    AGAIN\n"
           "TITLE:  DB      '" +
           title +
           "',0\n"
           "        END\n";
}

// Writes the source and assembles it; answers the assembler's exit status.
int assemble(const fs::path& asmFile, const std::string& source) {
    std::ofstream(asmFile) << source;
    return testing::runCommand(std::string(TARNIKASM) + " " + asmFile.string()).status;
}

fs::path workDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(Reset, TakesTheProgramAssembledAgain) {
    fs::path dir = workDir("reset-reload");
    fs::path source = dir / "counter.asm";
    ASSERT_EQ(assemble(source, counterSource("Key presses:")), 0);
    Session s((dir / "counter.hex").string());
    s("step");

    // The source fixed and assembled again: Reset loads and downloads the new program.
    ASSERT_EQ(assemble(source, counterSource("Presses so far:")), 0);
    std::string out = s("reset");
    EXPECT_NE(out.find("Note: counter.hex changed since it was loaded: read anew.\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("State: Stepping"), std::string::npos);
    out = s("run\nsleep 300\nlcd");
    EXPECT_NE(out.find("LCD \"Presses so far: \""), std::string::npos) << out;

    // Only the listing changed (a comment): the source lines are read anew.
    ASSERT_EQ(assemble(source, counterSource("Presses so far:", "line 1")), 0);
    out = s("reset\nsource");
    EXPECT_NE(out.find("Note: counter.lst changed since it was loaded: the source lines read "
                       "anew.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("counter.hex changed"), std::string::npos);
    EXPECT_NE(out.find("LCALL   WRITE_TEXT      ; line 1"), std::string::npos);

    // An assembly with errors leaves the HEX file empty: the program loaded before stays, and
    // is reset; the next Reset after a good assembly takes the new one.
    std::string faulty = counterSource("Presses so far:");
    faulty.replace(faulty.find("LCD_INIT"), 8, "LCD_INITT");
    ASSERT_EQ(assemble(source, faulty), 1);
    out = s("reset");
    EXPECT_NE(out.find("HEX file format error."), std::string::npos) << out;
    EXPECT_NE(out.find("Note: counter.hex changed but cannot be loaded: the program loaded "
                       "before starts again.\n"),
              std::string::npos);
    EXPECT_NE(out.find("State: Stepping"), std::string::npos);
    EXPECT_NE(out.find("* 0000: 02 01 00  LJMP  START (0100H)"), std::string::npos);
    ASSERT_EQ(assemble(source, counterSource("Third")), 0);
    out = s("reset\nrun\nsleep 300\nlcd");
    EXPECT_NE(out.find("read anew"), std::string::npos) << out;
    EXPECT_NE(out.find("LCD \"Third "), std::string::npos) << out;
    fs::remove_all(dir);
}

// A running program does not hear the monitor's commands: Reset holds it first. After the
// board's own reset key the monitor refuses the break frame, and Reset goes on all the same.
TEST(Reset, WhileTheProgramRuns) {
    fs::path dir = workDir("reset-running");
    ASSERT_EQ(assemble(dir / "counter.asm", counterSource("Key presses:")), 0);
    Session s((dir / "counter.hex").string());
    const char* const ways[] = {
        "run\nsleep 300",                        // running freely
        "runto 0200\nwait",                      // running to an address never reached
        "run\nsleep 300\nboardreset\nsleep 300", // the board's reset key after Run
    };
    for (const char* way : ways) {
        std::string out = s(way);
        ASSERT_EQ(out.find("State: Stepping"), std::string::npos) << way << "\n" << out;
        out = s("reset");
        EXPECT_EQ(out.find("No communication"), std::string::npos) << way << "\n" << out;
        EXPECT_NE(out.find("State: Stepping"), std::string::npos) << way << "\n" << out;
        EXPECT_NE(out.find("PC=0000"), std::string::npos) << way;
        EXPECT_NE(s("step").find("PC=0100"), std::string::npos) << way;
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace tarnik
