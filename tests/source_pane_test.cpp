// Debugging at the student's own lines, against the simulated board: the source pane read
// from the listing, run to cursor, the values that changed, Stop, and the notes at load.
#include "asm/driver/text_assembly.h"
#include "debugger/app/source_listing.h"
#include "tests/support/console_session.h"
#include "tests/support/run_command.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

// Assembles the test program into a folder of its own, with extra lines before its ORG 0100H;
// answers the HEX file.
std::string assembleTestProgram(const fs::path& dir, const std::string& extra = "") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ifstream in(std::string(TESTDATA_DIR) + "/labels_macro_if.asm");
    std::string source((std::istreambuf_iterator<char>(in)), {});
    source.insert(source.find("        ORG     0100H"), extra);
    std::ofstream(dir / "prog.asm") << source;
    EXPECT_EQ(
        testing::runCommand(std::string(TARNIKASM) + " " + (dir / "prog.asm").string()).status, 0);
    return (dir / "prog.hex").string();
}

using Session = testing::ConsoleSession;
using testing::after;

// The page takes the listing's lines as data from the assembler; the desktop reads them back
// from the listing file. Both must be the same lines, for every kind of line there is.
TEST(SourcePane, TheListingsLinesAsDataAreTheLinesReadBack) {
    std::vector<fs::path> sources = {fs::path(TESTDATA_DIR) / "labels_macro_if.asm"};
    for (const fs::path& folder : {fs::path(FIXTURE_DIR), fs::path(EXAMPLES_DIR)}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".asm") {
                sources.push_back(entry.path());
            }
        }
    }
    int compared = 0;
    for (const fs::path& path : sources) {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        tasm::TextAssembly a = tasm::assembleInMemory(path.filename().string(), text, {true});
        if (a.status != tasm::RUN_CLEAN || a.lines.empty()) {
            continue; // a listing with errors belongs to no program
        }
        SourceListing read;
        ASSERT_TRUE(read.parse(a.listing)) << path;
        ASSERT_EQ(read.lines().size(), a.lines.size()) << path;
        for (std::size_t i = 0; i < a.lines.size(); ++i) {
            const SourceLine& r = read.lines()[i];
            const tasm::ListedLine& d = a.lines[i];
            EXPECT_EQ(d.number, r.number) << path << ":" << i;
            EXPECT_EQ(d.depth > 0, r.depth > 0) << path << ":" << i;
            EXPECT_EQ(d.fileLine, r.fileLine) << path << ":" << i;
            EXPECT_EQ(d.hasAddress, r.hasAddress) << path << ":" << i << " " << r.text;
            EXPECT_EQ(d.hasAddress ? d.address : 0, r.hasAddress ? r.address : 0)
                << path << ":" << i;
            EXPECT_EQ(d.bytes, r.bytes) << path << ":" << i << " " << r.text;
            EXPECT_EQ(d.text, r.text) << path << ":" << i;
        }
        ++compared;
    }
    EXPECT_GE(compared, 15);
}

TEST(SourcePane, FollowsThePcThroughLabelsAMacroAndAnIf) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-pane");
    Session s(assembleTestProgram(dir));
    struct Step {
        const char* command;
        const char* line; // the number field and text the source pane marks current
    };
    const Step steps[] = {
        {"source", "     8          LJMP    START"},
        {"step", "    10  START:  MOV     R7,#COUNT       ; the loop's count"},
        {"step", "    12          MOV     A,#1"},
        {"step", ">    1          INC     A"},
        {"step", ">    2          INC     A"},
        {"step", "    17          MOV     30H,A"},
        {"step", "    18          DJNZ    R7,LOOP"},
        {"step", ">    1          INC     A"}, // round the loop, into the expansion again
    };
    for (const Step& step : steps) {
        std::string out = s(std::string(step.command) + "\nsource");
        std::size_t source = out.rfind("Source:");
        ASSERT_NE(source, std::string::npos) << out;
        EXPECT_NE(out.find(std::string("\n* ") + step.line + "\n", source), std::string::npos)
            << step.command << ":\n"
            << out.substr(source);
    }
    // Into the monitor: where the program is, and the line that called it.
    std::string out = s("runto :19\nstep\nstep\nsource");
    std::size_t source = out.rfind("Source:");
    EXPECT_NE(out.find("Source: in DELAY_MS, monitor\n", source), std::string::npos) << out;
    EXPECT_NE(out.find("\n>     20          LCALL   DELAY_MS\n", source), std::string::npos);
    EXPECT_EQ(after(out, "PC=", 2), "81");
    // Back in the program after the routine.
    out = s("runto 010F\nsource");
    EXPECT_NE(out.find("\n*     22          SJMP    FOREVER\n", out.rfind("Source:")),
              std::string::npos)
        << out;
    fs::remove_all(dir);
}

TEST(SourcePane, AStaleListingIsRefusedWhole) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-stale");
    std::string hex = assembleTestProgram(dir);
    // One byte of the HEX file changed (MOV A,#1 becomes MOV A,#2), its check byte too: a
    // good file, of another program.
    std::ifstream in(hex);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string record = ":100100007F0374010404F530DFFA7401128110805A";
    std::size_t at = text.find(record);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, record.size(), ":100100007F0374020404F530DFFA74011281108059");
    std::ofstream(hex, std::ios::binary) << text;
    Session s(hex);
    EXPECT_NE(s.all().find("Note: The listing prog.lst does not match the HEX file: the source "
                           "lines are not shown."),
              std::string::npos)
        << s.all();
    EXPECT_NE(s("source").find("Source: none"), std::string::npos);
    EXPECT_NE(s("runto :17").find("runto: there are no source lines"), std::string::npos);
    fs::remove_all(dir);
}

TEST(SourcePane, RunToCursorChangedValuesAndStop) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-run");
    Session s(assembleTestProgram(dir));
    // Run to the label LOOP (a macro call line): its first instruction, in the loop.
    std::string out = s("runto :16");
    EXPECT_EQ(after(out, "PC=", 4), "0104") << out;
    EXPECT_EQ(after(out, "R7=", 3), "03*"); // set by MOV R7,#COUNT on the way
    EXPECT_EQ(after(out, "ACC=", 3), "01*");
    // One step, INC A: exactly A and PC changed, nothing else.
    out = s("step");
    EXPECT_EQ(after(out, "ACC=", 3), "02*");
    EXPECT_EQ(after(out, "PC=", 5), "0105*");
    EXPECT_EQ(after(out, " P=", 2), "1\n"); // the parity of 2 is that of 1
    EXPECT_EQ(after(out, "R7=", 3), "03 ");
    EXPECT_EQ(after(out, "SP=", 3), "07 ");
    std::size_t stars = 0;
    std::size_t end = out.find("Status:");
    for (std::size_t at = out.find("State:"); (at = out.find('*', at + 1)) < end;) {
        ++stars;
    }
    EXPECT_EQ(stars, 2U + 3U) << out; // the two values, and the selections of three lists
    out = s("step\nstep");
    EXPECT_NE(out.find("30: 03* 00"), std::string::npos) << out; // MOV 30H,A in RAM
    out = s("runto :16"); // round the loop: a run-to also marks
    EXPECT_EQ(after(out, "R7=", 3), "02*");

    // Stop a free run of the endless loop at the end.
    out = s("runto :22\nrun");
    EXPECT_NE(out.find("Running freely"), std::string::npos) << out;
    out = s("sleep 200\nstop");
    EXPECT_NE(out.find("State: Stepping"), std::string::npos) << out;
    EXPECT_EQ(after(out, "PC=", 4), "010F");
    // Stop a run to an address that is never reached.
    out = s("runto 0100\nwait");
    EXPECT_NE(out.find("State: RunningToLine"), std::string::npos) << out;
    EXPECT_NE(out.find("Running to 0100H"), std::string::npos);
    EXPECT_NE(s("stop").find("State: Stepping"), std::string::npos);
    EXPECT_NE(s("step").find("PC=010F"), std::string::npos); // and stepping goes on
    fs::remove_all(dir);
}

TEST(SourcePane, TheMonitorsVectorsAreNamedAtLoad) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-vectors");
    std::string hex = assembleTestProgram(dir, "        ORG 0023H\n        RETI\n");
    Session s(hex);
    EXPECT_NE(s.all().find("Note: The monitor writes its own jumps over the program's bytes at "
                           "0023H-0025H"),
              std::string::npos)
        << s.all();
    fs::remove_all(dir);
}

// Bytes in the monitor's page of RAM never reach the board: the student is told which.
TEST(SourcePane, BytesInTheMonitorsPageAreNamedAtLoad) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-page");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "page.asm") << "        ORG 7F10H\n        DB 1,2,3\n";
    ASSERT_EQ(
        testing::runCommand(std::string(TARNIKASM) + " " + (dir / "page.asm").string()).status, 0);
    Session s((dir / "page.hex").string());
    EXPECT_NE(s.all().find("Note: The program's bytes at 7F10H-7F12H are not loaded: 7F00H-7FFFH "
                           "is the monitor's own RAM."),
              std::string::npos)
        << s.all();
    fs::remove_all(dir);
}

// A program stopped in a routine of the monitor: the pane names the routine and marks the line
// that called it, found on the stack under the routine's own return addresses and the
// program's pushes, not the line where Run began.
TEST(SourcePane, AfterStopTheCallerIsFoundOnTheStack) {
    fs::path dir = fs::temp_directory_path() / (std::to_string(getpid()) + "-source-caller");
    fs::create_directories(dir);
    std::ofstream(dir / "keys.asm") << "        LJMP    START\n"
                                       "        ORG     0100H\n"
                                       "START:  MOV     SP,#5FH\n"
                                       "        LCALL   LCD_INIT\n"
                                       "AGAIN:  LCALL   GETKEY\n"
                                       "        SJMP    AGAIN\n"
                                       "GETKEY: PUSH    ACC\n"
                                       "        PUSH    B\n"
                                       "        LCALL   WAIT_KEY\n"
                                       "        POP     B\n"
                                       "        POP     ACC\n"
                                       "        RET\n"
                                       "        END\n";
    ASSERT_EQ(
        testing::runCommand(std::string(TARNIKASM) + " " + (dir / "keys.asm").string()).status, 0);
    Session s((dir / "keys.hex").string());
    s("step\nstep"); // on LCALL LCD_INIT
    std::string out = s("run\nsleep 500\nstop\nsource");
    std::size_t source = out.rfind("Source:");
    ASSERT_NE(source, std::string::npos) << out;
    EXPECT_NE(out.find("Source: in WAIT_KEY, monitor\n", source), std::string::npos) << out;
    EXPECT_NE(out.find("\n>      9          LCALL   WAIT_KEY\n", source), std::string::npos)
        << out.substr(source);
    EXPECT_EQ(out.find("\n* ", source), std::string::npos); // no line of the program is current
    // A key lets the routine return: the run to the line after the call ends there.
    out = s("runto :10\nkey 5\nsleep 200\nwait\nsource");
    EXPECT_NE(out.find("\n*     10          POP     B\n", out.rfind("Source:")), std::string::npos)
        << out;
    fs::remove_all(dir);
}

} // namespace
} // namespace tarnik
