// tarnik --disasm: the program view of a HEX file the assembler wrote.
#include "tests/support/run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using tarnik::testing::Command;

// Every command runs through runCommand, so the output holds stderr as well as stdout and the
// programs start with LC_ALL=C.UTF-8 unless the command line sets it again.
Command run(const std::string& command) {
    return tarnik::testing::runCommand(command);
}

TEST(TarnikDisasm, ShowsWhatTheAssemblerWrote) {
    fs::path dir = fs::temp_directory_path() / "tarnik-disasm";
    // Removing the directory first clears what a run that stopped at a failed ASSERT left behind,
    // since the cleanup at the end is then never reached.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "p.asm")
        << "        LJMP START\n        ORG 0100H\nSTART:  LCALL DELAY_MS\n"
           "        SJMP START\n";
    // The assembler writes p.hex next to p.asm, which is the path the disassembler is given below.
    ASSERT_EQ(run(std::string(TARNIKASM) + " " + (dir / "p.asm").string()).status, 0);
    std::string hex = (dir / "p.hex").string();

    // The address is read as hex and 3 is the instruction count. The expected text shows DELAY_MS
    // resolved to 8110H, SJMP's FB offset giving back 0100H, and an unwritten byte reading FF.
    Command c = run(std::string(TARNIK) + " --disasm " + hex + " 0100 3");
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.output, "0100: 12 81 10  LCALL 8110H\n"
                        "0103: 80 FB     SJMP  0100H\n"
                        "0105: FF        MOV   R7,A\n");
    Command all = run(std::string(TARNIK) + " --disasm " + hex);
    // With no range the whole file is listed, checked here only by its count of newline-ended
    // lines.
    EXPECT_EQ(std::count(all.output.begin(), all.output.end(), '\n'), 22);
    // With --monitor the monitor image for model 1, version 22 is disassembled at 8000, and only
    // the first 24 characters are compared.
    Command monitor = run(std::string(TARNIK) + " --disasm --monitor 1:22 " + hex + " 8000 1");
    EXPECT_EQ(monitor.output.substr(0, 24), "8000: 02 90 00  LJMP  90"); // to INIT

    // A monitor with no image, an address past FFFF and a missing file are each refused with
    // status 2, while a file that opens but is not valid HEX gives status 1.
    EXPECT_EQ(run(std::string(TARNIK) + " --disasm --monitor 2:30 " + hex).status, 2);
    EXPECT_EQ(run(std::string(TARNIK) + " --disasm " + hex + " 10000").status, 2);
    EXPECT_EQ(run(std::string(TARNIK) + " --disasm").status, 2);
    std::ofstream(dir / "empty.hex");
    Command bad = run(std::string(TARNIK) + " --disasm " + (dir / "empty.hex").string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output, " Error! \nHEX file format error.\n");
    // One language at a time: in a Polish locale the caption and the message are both Polish.
    Command polish = run("LC_ALL=pl_PL.UTF-8 " + std::string(TARNIK) + " --disasm " +
                         (dir / "empty.hex").string());
    EXPECT_EQ(polish.output, " Błąd ! \nBłąd formatu pliku hex.\n");
    // A file that cannot be read at all: the loader's message, and no start.
    fs::create_directory(dir / "d.hex");
    Command folder = run(std::string(TARNIK) + " --disasm " + (dir / "d.hex").string() + " 0 1");
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.output, " Error! \nCannot open the file:\n\n " + (dir / "d.hex").string() +
                                 " (not a regular file)\n");
    fs::remove_all(dir);
}

} // namespace

namespace {

// One version for all three programs: the project's.
TEST(Programs, SayTheOneVersion) {
    for (std::string program : {TARNIKASM, TARNIK, TARNIK_BOARD}) {
        Command c = run(program + " --version");
        EXPECT_EQ(c.status, 0) << program;
        std::string name = std::filesystem::path(program).filename().string();
        EXPECT_EQ(c.output.substr(0, c.output.find('\n')), name + " (Tarnik) " + TARNIK_VERSION)
            << program;
    }
}

} // namespace
