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
        std::string command = "cd " + dir.string() + " && " + program.string() + " " + c.arguments;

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

} // namespace
