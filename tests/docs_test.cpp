// The students' documents: every program they show assembles as shown, without a message, and
// the table of the monitor's routines is the one the board and the assembler have.
#include "asm/isa51/predefined.h"
#include "board/monitor/routines.h"
#include "grade/exercise/exercise.h"
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

TEST(Docs, EveryProgramShownAssembles) {
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-docs");
    fs::create_directories(work);
    int programs = 0;
    for (const auto& entry : fs::directory_iterator(DOCS_DIR)) {
        if (entry.path().extension() != ".md") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // A block with a line of "..." is a piece of a program, not a whole one.
        static const std::regex block("```asm\n([^`]*)```");
        static const std::regex piece("(^|\n) *\\.\\.\\.");
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            std::string program = (*it)[1];
            if (std::regex_search(program, piece)) {
                continue;
            }
            fs::path source = work / "shown.asm";
            std::ofstream(source) << program;
            testing::Command c = testing::runCommand(
                std::string(TARNIKASM) + " --diagnostics=gnu " + source.string() + " 2>&1");
            EXPECT_EQ(c.status, 0) << entry.path().filename() << ":\n" << program << c.output;
            EXPECT_NE(c.output.find("Warnings: 0"), std::string::npos)
                << entry.path().filename() << ":\n"
                << program << c.output;
            ++programs;
        }
    }
    EXPECT_GE(programs, 8);
    fs::remove_all(work);
}

// Every exercise a document shows is one tarnik-grade reads.
TEST(Docs, EveryExerciseShownIsRead) {
    int exercises = 0;
    for (const auto& entry : fs::directory_iterator(DOCS_DIR)) {
        if (entry.path().extension() != ".md") {
            continue; // the pictures
        }
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        static const std::regex block("```toml\n([^`]*)```");
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            grade::ParsedExercise parsed = grade::parseExercise((*it)[1], "shown.toml");
            EXPECT_TRUE(parsed.exercise) << entry.path().filename() << ":\n"
                                         << (*it)[1] << parsed.error;
            ++exercises;
        }
    }
    EXPECT_GE(exercises, 4);
}

TEST(Docs, TheRoutinesTableIsTheMonitorsAndTheAssemblers) {
    std::ifstream in(std::string(DOCS_DIR) + "/monitor-routines.md");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    static const std::regex row("\\| ([A-Z0-9_]+) \\| ([0-9A-F]{4})H \\| (.*) \\| (.*) \\|\n");
    std::vector<std::smatch> rows;
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
        rows.push_back(*it);
    }
    auto routines = board::monitorRoutines();
    ASSERT_EQ(rows.size(), routines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const board::MonitorRoutine& r = routines[i];
        EXPECT_EQ(rows[i][1], r.name);
        EXPECT_EQ(std::stoi(rows[i][2], nullptr, 16), r.entry) << r.name;
        EXPECT_EQ(rows[i][3], r.in) << r.name;
        EXPECT_EQ(rows[i][4], r.out) << r.name;
        bool predefined = false;
        for (const tasm::PredefinedSymbol& s : tasm::boardSymbols()) {
            predefined = predefined || (r.name == std::string(s.name) && s.value == r.entry);
        }
        EXPECT_TRUE(predefined) << r.name << " is no board symbol of the assembler";
    }
}

} // namespace
} // namespace tarnik
