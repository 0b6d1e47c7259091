// The command-line programs load nothing of Qt: for a window they hand their whole command
// line over to the window program beside them, and say so plainly when it is missing.
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using tarnik::testing::Command;

TEST(WindowHandOver, TheWindowProgramGetsTheCommandLine) {
    struct Case {
        const char* program;
        const char* arguments; // a window run
        const char* missing;   // what is said without the window program
    };
    const Case cases[] = {
        {TARNIKASM, "--gui prog.asm",
         "tarnikasm: cannot show the report window: tarnikasm-window is missing beside this "
         "program\n"},
        {TARNIK, "--sim --model 3 prog.hex",
         "tarnik: cannot show the window: tarnik-window is missing beside this program\n"},
    };
    fs::path dir = fs::temp_directory_path() / "tarnik-window-hand-over";
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path program = dir / fs::path(c.program).filename();
        fs::copy_file(c.program, program);
        // Qt is told where to draw, as on a machine with a display.
        std::string command = "cd " + dir.string() + " && QT_QPA_PLATFORM=offscreen " +
                              program.string() + " " + c.arguments;

        Command missing = tarnik::testing::runCommand(command);
        EXPECT_EQ(missing.status, 2) << c.program;
        EXPECT_EQ(missing.output, c.missing) << c.program;

        // A stand-in window program that writes down what it was given.
        fs::path window = dir / (fs::path(c.program).filename().string() + "-window");
        std::ofstream(window) << "#!/bin/sh\necho \"$0 $*\" > given.txt\n";
        fs::permissions(window, fs::perms::owner_all);
        EXPECT_EQ(tarnik::testing::runCommand(command).status, 0) << c.program;
        std::ifstream given(dir / "given.txt");
        std::string line;
        std::getline(given, line);
        EXPECT_EQ(line, window.string() + " " + c.arguments) << c.program;
    }
    fs::remove_all(dir);
}

// Without a display Qt would abort the program: each one says so first, and what to run instead.
TEST(WindowHandOver, WithoutADisplayTheProgramsSaySoAndExit2) {
    struct Case {
        const char* program;
        const char* arguments;
        const char* instead;
    };
    const Case cases[] = {
        {TARNIK, "prog.hex", "--console runs the debugger in this terminal"},
        {TARNIKASM, "--gui prog.asm", "without --gui the report comes on the command line"},
        {TARNIK_BOARD, "--gui", "without --gui the board is served all the same"},
    };
    const char* const displays[] = {"", "DISPLAY=:97 "}; // none, or one nothing answers on
    for (const Case& c : cases) {
        for (const char* display : displays) {
            Command run = tarnik::testing::runCommand(
                std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + display +
                c.program + " " + c.arguments + " 2>&1 < /dev/null");
            EXPECT_EQ(run.status, 2) << c.program << " " << display;
            EXPECT_NE(run.output.find(": no display found ("), std::string::npos) << run.output;
            EXPECT_NE(run.output.find(c.instead), std::string::npos) << run.output;
        }
    }
}

} // namespace
