// The command line: what it refuses, what it creates, and its exit status.
#include "asm/driver/run.h"
#include "tests/support/run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace tasm {
namespace {

using tarnik::testing::Command;

Command runTarnikasm(const std::string& arguments) {
    return tarnik::testing::runCommand(std::string(TARNIKASM) + " " + arguments);
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarnik-cli-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string put(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(CommandLine, RefusesOutputNamesAsSources) {
    for (const char* name : {"prog.hex", "prog.lst", "prog.HEX", "prog.Lst"}) {
        std::string source = put(name, "        NOP\n");
        Command c = runTarnikasm(source);
        EXPECT_EQ(c.status, 2) << name;
        EXPECT_NE(c.output.find("\nError: Illegal source file name extension.\n"),
                  std::string::npos)
            << name;
        EXPECT_EQ(c.output.find("Source file:"), std::string::npos) << name;
        std::ifstream in(source);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "        NOP\n") << name;
    }
}

TEST_F(CommandLine, RefusesASourceThatIsAnOutputUnderAnotherName) {
    std::string target = put("prog.hex", "        NOP\n");
    fs::create_symlink(target, dir / "prog.asm");
    Command c = runTarnikasm((dir / "prog.asm").string());
    EXPECT_EQ(c.status, 2);
    EXPECT_NE(c.output.find("Error: Illegal source file name extension."), std::string::npos);
    EXPECT_EQ(fs::file_size(target), 12U);
}

TEST_F(CommandLine, ANameWithoutExtensionGetsBothOutputs) {
    std::string source = put("prog", "        NOP\n");
    Command c = runTarnikasm(source);
    EXPECT_EQ(c.status, 0);
    EXPECT_TRUE(fs::exists(dir / "prog.hex"));
    EXPECT_TRUE(fs::exists(dir / "prog.lst"));
    put("a.b.asm", "        NOP\n");
    EXPECT_EQ(runTarnikasm((dir / "a.b.asm").string()).status, 0);
    EXPECT_TRUE(fs::exists(dir / "a.b.hex"));
}

TEST_F(CommandLine, SourcesThatCannotBeRead) {
    Command missing = runTarnikasm((dir / "missing.asm").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("\n\nError: Cant open a file: " + (dir / "missing.asm").string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "missing.hex"));
    fs::create_directory(dir / "folder.asm");
    EXPECT_EQ(runTarnikasm((dir / "folder.asm").string()).status, 2);
}

TEST_F(CommandLine, SourcesThatAreNotFilesOrFailPartWay) {
    // A device never ends and a pipe cannot be read a second time for the listing.
    fs::create_symlink("/dev/zero", dir / "zero.asm");
    ASSERT_EQ(mkfifo((dir / "pipe.asm").c_str(), 0600), 0);
    for (const char* name : {"zero.asm", "pipe.asm"}) {
        Command c = runTarnikasm((dir / name).string());
        EXPECT_EQ(c.status, 2) << name;
        EXPECT_NE(c.output.find("Error: Cant open a file: " + (dir / name).string() +
                                " (not a regular file)"),
                  std::string::npos)
            << c.output;
        EXPECT_FALSE(fs::exists(dir / (std::string(name, 4) + ".hex"))) << name;
    }
    // A read that fails part-way: the file and the system's reason, and no HEX file to load.
    fs::create_symlink("/proc/self/mem", dir / "mem.asm");
    Command c = runTarnikasm((dir / "mem.asm").string());
    EXPECT_EQ(c.status, 2);
    EXPECT_NE(c.output.find("Error: Cant read a file: " + (dir / "mem.asm").string() +
                            " (Input/output error)"),
              std::string::npos)
        << c.output;
    EXPECT_EQ(c.output.find("Lines assembled"), std::string::npos);
    EXPECT_EQ(fs::file_size(dir / "mem.hex"), 0U);
}

TEST_F(CommandLine, ARunThatCannotStartLeavesEveryFileAsItWas) {
    std::string source = put("prog.asm", "        NOP\n");
    ASSERT_EQ(runTarnikasm(source).status, 0);
    auto hexText = [&] {
        std::ifstream in(dir / "prog.hex", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string goodHex = hexText();
    ASSERT_FALSE(goodHex.empty());
    fs::remove(dir / "prog.lst");
    fs::create_directory(dir / "prog.lst");
    EXPECT_EQ(runTarnikasm(source).status, 2);
    EXPECT_EQ(hexText(), goodHex);

    // An output this run created is taken back when the other cannot be made.
    std::string fresh = put("fresh.asm", "        NOP\n");
    fs::create_directory(dir / "fresh.lst");
    EXPECT_EQ(runTarnikasm(fresh).status, 2);
    EXPECT_FALSE(fs::exists(dir / "fresh.hex"));
}

TEST_F(CommandLine, AFailedWriteIsNeverReportedAsSuccess) {
    for (const char* output : {"full1.lst", "full2.hex"}) {
        std::string stem(output, 5);
        std::string source = put(stem + ".asm", "        NOP\n");
        fs::create_symlink("/dev/full", dir / output);
        Command c = runTarnikasm(source);
        EXPECT_EQ(c.status, 2) << output;
        EXPECT_NE(c.output.find("Error: Cant write a file: " + (dir / output).string()),
                  std::string::npos)
            << c.output;
        EXPECT_EQ(c.output.find("Lines assembled"), std::string::npos) << output;
    }
    EXPECT_EQ(fs::file_size(dir / "full1.hex"), 0U); // no program behind a listing that failed
}

TEST_F(CommandLine, OutputsThatCannotBeCreated) {
    std::string source = put("prog.asm", "        NOP\n");
    fs::create_directory(dir / "prog.lst");
    Command c = runTarnikasm(source);
    EXPECT_EQ(c.status, 2);
    EXPECT_NE(c.output.find("\n\nError: Cant create a file: " + (dir / "prog.lst").string()),
              std::string::npos);
    EXPECT_EQ(c.output.find("Lines assembled"), std::string::npos);
}

TEST_F(CommandLine, StatusFollowsTheErrorCount) {
    EXPECT_EQ(runTarnikasm(put("clean.asm", "        NOP\n")).status, 0);
    EXPECT_EQ(runTarnikasm(put("warn.asm", "R REG 0C8H\n")).status, 0);
    EXPECT_GT(fs::file_size(dir / "warn.hex"), 0U); // warnings do not keep the HEX file back
    EXPECT_EQ(runTarnikasm(put("bad.asm", "        NOP\n        FOO\n")).status, 1);
    EXPECT_EQ(fs::file_size(dir / "bad.hex"), 0U);
    EXPECT_GT(fs::file_size(dir / "bad.lst"), 0U);
}

// Outputs are written over the files of an earlier run, not emptied first: whatever way a run
// ends, nothing of the earlier files is left behind its own.
TEST_F(CommandLine, ARunOverOlderOutputsLeavesNothingOfThem) {
    auto text = [&](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string longer;
    for (int i = 0; i < 400; ++i) {
        longer += "        MOV A,#" + std::to_string(i % 200) + " ; a line the short one lacks\n";
    }
    std::string source = put("prog.asm", longer);
    ASSERT_EQ(runTarnikasm(source).status, 0);
    ASSERT_GT(fs::file_size(dir / "prog.lst"), 20000U);

    fs::create_directory(dir / "fresh");
    std::string shorter = "        NOP\n";
    put("fresh/prog.asm", shorter);
    ASSERT_EQ(runTarnikasm((dir / "fresh/prog.asm").string()).status, 0);
    put("prog.asm", shorter);
    ASSERT_EQ(runTarnikasm(source).status, 0);
    EXPECT_EQ(text("prog.lst"), text("fresh/prog.lst"));
    EXPECT_EQ(text("prog.hex"), text("fresh/prog.hex"));

    put("prog.asm", longer + "        FOO\n");
    ASSERT_EQ(runTarnikasm(source).status, 1);
    EXPECT_EQ(fs::file_size(dir / "prog.hex"), 0U);

    put("prog.asm", longer);
    ASSERT_EQ(runTarnikasm(source).status, 0);
    fs::remove(dir / "prog.asm");
    fs::create_symlink("/proc/self/mem", dir / "prog.asm");
    ASSERT_EQ(runTarnikasm(source).status, 2);
    EXPECT_EQ(fs::file_size(dir / "prog.hex"), 0U);
    EXPECT_EQ(fs::file_size(dir / "prog.lst"), 0U);
}

TEST_F(CommandLine, OnlyTheFirstFileIsAssembled) {
    std::string first = put("one.asm", "        NOP\n");
    std::string second = put("two.asm", "        NOP\n");
    EXPECT_EQ(runTarnikasm(first + " " + second).status, 0);
    EXPECT_TRUE(fs::exists(dir / "one.hex"));
    EXPECT_FALSE(fs::exists(dir / "two.hex"));
}

TEST_F(CommandLine, UsageHelpAndVersion) {
    Command none = runTarnikasm("");
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("Usage: tarnikasm"), std::string::npos);
    EXPECT_EQ(runTarnikasm("--help").status, 0);
    Command version = runTarnikasm("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("Version 2.1"), std::string::npos);
    EXPECT_EQ(runTarnikasm("--frobnicate x.asm").status, 2);
}

TEST_F(CommandLine, PrintsTheReportLineForLine) {
    std::string source = put("prog.asm", "        NOP\n        FOO\n");
    Command c = runTarnikasm(source);
    ReportLines expected;
    runAssembly(source, expected);
    std::string text;
    for (const auto& line : expected.lines) {
        text += line + "\n";
    }
    EXPECT_EQ(c.output, text);
}

// With --diagnostics=gnu a note follows a diagnostic whose cause is plain; the report and the
// listing stay as they were.
TEST_F(CommandLine, GnuDiagnosticsCarryNotes) {
    std::string source = put("notes.asm", "        mov a,#1\n"           // 1
                                          "T1:     NOP\n"                // 2
                                          "        MOV A,#0x55\n"        // 3
                                          "        MOV A,#5 garbage\n"); // 4
    Command c = runTarnikasm("--diagnostics=gnu " + source + " 2>&1");
    EXPECT_NE(c.output.find(source + ":1: error: ILLEGAL MNEMONIC [2]\n" + source +
                            ":1: note: built-in names are upper case: MOV, A\n" + source +
                            ":2: error: MULTIPLE DEFINED SYMBOL [29]\n" + source +
                            ":2: note: T1 is the bit P3.5\n" + source +
                            ":3: error: ILLEGAL NUMBER FORMAT [24]\n" + source +
                            ":3: note: write 55H\n" + source +
                            ":4: warning: TEXT AFTER EXPRESSION IGNORED [3]\n"),
              std::string::npos)
        << c.output;
    std::ifstream listing(dir / "notes.lst");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(listing), {}).find("note"),
              std::string::npos);
}

TEST_F(CommandLine, HostileSourcesDoNotCrash) {
    std::string hostile(10000, 'x');
    hostile += std::string("\0\x80\xFF;\"'\n", 7) + std::string(300, ',') + "\n\tDB " +
               std::string(500, '1') + "\nL" + std::string(100, 'a') + ": DB '" +
               std::string(200, 'z');
    Command c = runTarnikasm(put("hostile.asm", hostile));
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.output.find("Lines assembled:"), std::string::npos);
}

} // namespace
} // namespace tasm
