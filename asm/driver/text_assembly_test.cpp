#include "asm/symbols/symbol_table.h"
#include "text_assembly.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace tasm {
namespace {

TEST(TextAssembly, GivesTheFilesAndEveryDiagnosticWithItsLine) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-text-assembly");
    fs::create_directories(dir);
    TextAssembly clean =
        assembleText(dir.string(), "ok.asm", "COUNT   EQU 10\n        ORG 0\nSTART:  NOP\n");
    EXPECT_EQ(clean.status, RUN_CLEAN);
    EXPECT_EQ(clean.hex, ":0100000000FF\r\n:00000001FF\r\n");
    EXPECT_NE(clean.listing.find("     3  0000: 00        START:  NOP"), std::string::npos)
        << clean.listing;
    // The program's own names, the predefined ones left out.
    ASSERT_EQ(clean.symbols.size(), 2U);
    EXPECT_EQ(clean.symbols[0].name, "COUNT");
    EXPECT_EQ(clean.symbols[0].value, 10);
    EXPECT_EQ(clean.symbols[1].name, "START");
    EXPECT_EQ(clean.symbols[1].kind & K_ADDR, K_ADDR);
    EXPECT_NE(clean.report.find("Assemble Errors: 0"), std::string::npos);
    EXPECT_TRUE(clean.diagnostics.empty());

    TextAssembly faulty =
        assembleText(dir.string(), "bad.asm", "        mov a,#1\n\n        MOV A,#5 X\n");
    EXPECT_EQ(faulty.status, RUN_ERRORS);
    EXPECT_EQ(faulty.hex, "");
    ASSERT_EQ(faulty.diagnostics.size(), 2U);
    const LineDiagnostic& first = faulty.diagnostics[0];
    EXPECT_EQ(first.line, 1);
    EXPECT_TRUE(first.error);
    EXPECT_EQ(first.number, 2);
    EXPECT_EQ(first.message, "ILLEGAL MNEMONIC");
    EXPECT_EQ(first.note, "built-in names are upper case: MOV, A");
    const LineDiagnostic& second = faulty.diagnostics[1];
    EXPECT_EQ(second.line, 3);
    EXPECT_FALSE(second.error);
    EXPECT_EQ(second.code, 44);
    EXPECT_EQ(second.number, 3);
    EXPECT_EQ(second.note, "");

    TextAssembly refused = assembleText(dir.string(), "prog.hex", "        NOP\n");
    EXPECT_EQ(refused.status, RUN_NOT_STARTED);
    EXPECT_NE(refused.report.find("Error: Illegal source file name extension."), std::string::npos);
    TextAssembly nowhere = assembleText("/nonexistent/folder", "a.asm", "        NOP\n");
    EXPECT_EQ(nowhere.status, RUN_NOT_STARTED);
    EXPECT_EQ(nowhere.report, "Error: Cant write a file: /nonexistent/folder/a.asm\n");
    fs::remove_all(dir);
}

// In memory the run is the same, byte for byte, and no file is written.
TEST(TextAssembly, InMemoryAsOnDisk) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-in-memory");
    fs::create_directories(dir);
    for (const char* text : {"COUNT   EQU 10\n        ORG 0\nSTART:  NOP\n        SJMP START\n",
                             "        mov a,#1\n        MOV A,#5 X\n"}) {
        TextAssembly disk = assembleText(dir.string(), "p.asm", text);
        TextAssembly memory = assembleInMemory(dir.string() + "/p.asm", text);
        EXPECT_EQ(memory.status, disk.status);
        EXPECT_EQ(memory.hex, disk.hex);
        EXPECT_EQ(memory.listing, disk.listing);
        EXPECT_EQ(memory.report, disk.report);
        EXPECT_EQ(memory.diagnostics.size(), disk.diagnostics.size());
        EXPECT_EQ(memory.symbols.size(), disk.symbols.size());
    }
    fs::remove_all(dir);
    EXPECT_EQ(assembleInMemory("/nonexistent/q.asm", "        NOP\n").status, RUN_CLEAN);
    EXPECT_FALSE(fs::exists("/nonexistent/q.hex"));
}

// Runs side by side share nothing: two different programs assembled at once, again and again,
// each give the bytes and the listing they give alone. Both are full of the mnemonics with many
// operand forms, whose choice of form once lived in the shared table's entries.
TEST(TextAssembly, RunsSideBySideGiveWhatEachGivesAlone) {
    std::string first = "        ORG 0\n";
    std::string second = "        ORG 0\nL0:\n";
    for (int i = 0; i < 1500; ++i) {
        std::string n = std::to_string(i % 200);
        first += "        MOV A,#" + n + "\n        MOV R" + std::to_string(i % 8) +
                 ",A\n        ADD A,@R1\n        ORL " + n + ",#3\n";
        second += "        MOV " + n + "," + std::to_string(i % 100) +
                  "\n        MOV @R0,A\n        ANL A,R2\n        MOV C,ACC." +
                  std::to_string(i % 8) + "\n";
    }
    const TextAssembly aloneFirst = assembleInMemory("first.asm", first);
    const TextAssembly aloneSecond = assembleInMemory("second.asm", second);
    ASSERT_EQ(aloneFirst.status, RUN_CLEAN) << aloneFirst.report;
    ASSERT_EQ(aloneSecond.status, RUN_CLEAN) << aloneSecond.report;
    ASSERT_NE(aloneFirst.hex, aloneSecond.hex);
    auto assembleRepeatedly = [](const std::string& name, const std::string& text,
                                 const TextAssembly& alone, int& differing) {
        for (int run = 0; run < 8; ++run) {
            TextAssembly a = assembleInMemory(name, text);
            differing += a.hex != alone.hex || a.listing != alone.listing ? 1 : 0;
        }
    };
    int differingFirst = 0;
    int differingSecond = 0;
    std::thread one(assembleRepeatedly, "first.asm", std::cref(first), std::cref(aloneFirst),
                    std::ref(differingFirst));
    std::thread two(assembleRepeatedly, "second.asm", std::cref(second), std::cref(aloneSecond),
                    std::ref(differingSecond));
    one.join();
    two.join();
    EXPECT_EQ(differingFirst, 0);
    EXPECT_EQ(differingSecond, 0);
}

} // namespace
} // namespace tasm
