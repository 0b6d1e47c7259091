// The examples for the board's 8255, 7-segment display and converters, on tarnik-board --io as
// a student runs them, and the stepper's shaft on the board in memory.
#include "board/core51/hex_image.h"
#include "tests/support/board_session.h"
#include "tests/support/child_process.h"
#include "tests/support/console_session.h"
#include "tests/support/run_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace tarnik {
namespace {

using testing::ChildProcess;

class BoardExamples : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / (std::to_string(getpid()) + "-board-io");
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The example assembled into the work folder; answers its HEX file.
    std::string hex(const std::string& name) {
        fs::copy_file(fs::path(EXAMPLES_DIR) / (name + ".asm"), dir_ / (name + ".asm"),
                      fs::copy_options::overwrite_existing);
        auto run =
            testing::runCommand(std::string(TARNIKASM) + " " + (dir_ / (name + ".asm")).string());
        EXPECT_EQ(run.status, 0) << run.output;
        return (dir_ / (name + ".hex")).string();
    }

    // The lines of the board's output that begin with the word.
    static std::vector<std::string> linesOf(const std::string& output, const std::string& word) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(word + " ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    fs::path dir_;
};

// The counter shows every count in turn and nothing between two counts: the display's text is
// what the eye sees of a multiplexed display, not a glimpse of it half way through a change.
TEST_F(BoardExamples, TheDisplayCounterCountsInDecimal) {
    ChildProcess board(
        {TARNIK_BOARD, "--speed", "max", "--load", hex("display_counter"), "--run", "--io"});
    ASSERT_TRUE(board.readUntil("7SEG \"    0123\"", 30)) << board.output;
    std::vector<std::string> shown = linesOf(board.output, "7SEG");
    // The board may have counted on while the output was read: up to 0123 only.
    shown.erase(std::find(shown.begin(), shown.end(), "7SEG \"    0123\"") + 1, shown.end());
    ASSERT_EQ(shown.size(), 124U) << board.output;
    for (int n = 0; n <= 123; ++n) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "7SEG \"    %04d\"", n);
        EXPECT_EQ(shown[static_cast<std::size_t>(n)], expected);
    }
    EXPECT_EQ(linesOf(board.output, "DAC"), std::vector<std::string>{"DAC 00"});
}

TEST_F(BoardExamples, TheVoltmeterFollowsTheKnob) {
    ChildProcess board(
        {TARNIK_BOARD, "--speed", "max", "--load", hex("voltmeter"), "--run", "--lcd", "--io"});
    ASSERT_TRUE(board.readUntil("LCD \"VOLTMETER       \" \"0.00 V          \"")) << board.output;
    const std::pair<const char*, const char*> steps[] = {
        {"adc 0 128", "1.28 V"},
        {"adc 0 255", "2.55 V"},
        {"adc 0 7", "0.07 V"},
        {"adc 1 200\nadc 0 100", "1.00 V"}, // knob 1 is another channel
    };
    for (const auto& [command, volts] : steps) {
        board.write(std::string(command) + "\n");
        EXPECT_TRUE(board.readUntil("\"" + std::string(volts) + "          \"")) << command;
    }
    EXPECT_EQ(board.output.find("2.00 V"), std::string::npos); // knob 1 never reached it
    board.write("adc 7 1\nadc 0 300\npin PD1 1\n");
    EXPECT_TRUE(board.readUntil("pin wants a pin PA0-PC7")) << board.output;
    EXPECT_NE(board.output.find("adc wants a knob 0-6 and a value 0-255"), std::string::npos);
}

// Every change of the D/A converter goes to the file, so the table shows in it period after
// period, a value every 120 us or so.
TEST_F(BoardExamples, TheSineGoesOutThroughTheConverter) {
    const int table[32] = {128, 153, 177, 199, 218, 234, 245, 253, 255, 253, 245,
                           234, 218, 199, 177, 153, 128, 103, 79,  57,  38,  22,
                           11,  3,   1,   3,   11,  22,  38,  57,  79,  103};
    std::string csv = (dir_ / "sine.csv").string();
    ChildProcess board(
        {TARNIK_BOARD, "--speed", "max", "--load", hex("dac_sine"), "--run", "--io", "--dac", csv});
    ASSERT_TRUE(board.readUntil("DAC ")) << board.output;
    board.closeInput();
    EXPECT_EQ(board.finish(), 0);
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "microseconds,value");
    std::vector<std::pair<long, int>> changes;
    for (long us = 0, value = 0; std::getline(in, line);) {
        ASSERT_EQ(std::sscanf(line.c_str(), "%ld,%ld", &us, &value), 2) << line;
        changes.emplace_back(us, static_cast<int>(value));
    }
    ASSERT_GT(changes.size(), 64U);
    const int* first = std::find(table, table + 32, changes[0].second);
    ASSERT_NE(first, table + 32);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, table[(first - table + static_cast<long>(i)) % 32]) << i;
        if (i > 0) {
            EXPECT_NEAR(changes[i].first - changes[i - 1].first, 120, 2) << i;
        }
    }
    std::set<int> values(table, table + 32);
    for (const std::string& shown : linesOf(board.output, "DAC")) {
        EXPECT_EQ(values.count(std::stoi(shown.substr(4), nullptr, 16)), 1U) << shown;
    }
}

TEST_F(BoardExamples, TheSwitchesLightTheLamps) {
    ChildProcess board(
        {TARNIK_BOARD, "--speed", "max", "--load", hex("switches_lamps"), "--run", "--io"});
    ASSERT_TRUE(board.readUntil("PPI A=FF B=FF C=00")) << board.output;
    // A line of junk too long for any command, ending in one: refused whole, echoed tame.
    board.write(std::string(4340, '\x1b') + " pin PA0 0\n");
    EXPECT_TRUE(board.readUntil("a line of more than 4096 characters, no command: ignored "
                                "(\\x1B\\x1B"))
        << board.output;
    const std::pair<const char*, const char*> steps[] = {
        {"pin pa3 0", "PPI A=F7 B=F7 C=00"}, // not F6: PA0's switch stayed where it was
        {"pin PA0 0", "PPI A=F6 B=F6 C=00"},
        {"pin PB1 0\npin PA3 1", "PPI A=FE B=FE C=00"}, // PB1 an output: its switch is not seen
    };
    for (const auto& [command, expected] : steps) {
        board.write(std::string(command) + "\n");
        EXPECT_TRUE(board.readUntil(expected)) << command << "\n" << board.output;
    }
    // The reset key makes every port an input again: the pins show their switches.
    board.write("reset\n");
    EXPECT_TRUE(board.readUntil("PPI A=FE B=FD C=FF")) << board.output;
}

// The debugger's console on the simulated board reaches the same switches and knobs.
TEST_F(BoardExamples, TheConsoleSetsSwitchesAndKnobsAndShowsTheChips) {
    testing::ConsoleSession session(hex("switches_lamps"));
    std::string out = session("run\npin pa3 0\npin PC0 0\nadc 2 17\nsleep 100\nio");
    EXPECT_NE(out.find("7SEG \"        \"\nPPI A=F7 B=F7 C=00\nDAC 00\n"), std::string::npos)
        << out;
    out = session("pin PA9 1\nadc 2\nio x");
    EXPECT_NE(out.find("pin wants a pin PA0-PC7 and 0 or 1, as in pin PA3 1"), std::string::npos)
        << out;
    EXPECT_NE(out.find("adc wants a knob 0-6 and a value 0-255, as in adc 2 128"),
              std::string::npos);
    EXPECT_NE(out.find("io: takes no argument"), std::string::npos) << out;
}

// The shaft turns once round (48 steps of 7.5 degrees), waits, and turns back.
TEST_F(BoardExamples, TheStepperTurnsBothWays) {
    std::array<std::uint8_t, 65536> code{};
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_EQ(core51::loadHexImage(hex("stepper"), code, &first, &last), "");
    board::testing::BoardSession s;
    s.load(board::testing::Bytes(code.begin(), code.begin() + last + 1));
    ASSERT_EQ(s.exchange({'R'}, 1).size(), 1U); // the program runs
    const std::pair<double, double> turns[] = {
        {250, 180},  // half way round
        {700, 360},  // round, and waiting
        {1250, 180}, // half way back
        {1700, 0},   // back, and waiting
        {2200, 180}, // and round again
    };
    std::uint64_t start = s.board.cycles();
    for (const auto& [ms, degrees] : turns) {
        s.board.runUntil(start + board::testing::milliseconds(ms));
        EXPECT_NEAR(s.board.motor().degrees(), degrees, 15) << ms;
    }
}

} // namespace
} // namespace tarnik
