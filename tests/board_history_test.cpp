// The board's history: going back to a snapshot gives the whole board as it was, and going
// forward again (the inputs given on the way replayed at their cycles) gives every later state
// as the first time. Every example and exercise solution runs with keys, knobs and switches
// moved on the way, so that each chip of the board takes part.
#include "asm/driver/text_assembly.h"
#include "board/core51/hex_image.h"
#include "board/hardware/board_history.h"
#include "board/hardware/board_state.h"
#include "tests/support/board_session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace board {
namespace {

// The image holds the program's bytes from address 0 up to its last byte.
struct Program {
    std::string name;
    std::vector<std::uint8_t> image; // from 0
};

// Assembles every .asm file in both folders in memory. It keeps only the programs that produced
// HEX text, start at address 0 and end below MONITOR_PAGE. A file that fails to assemble has empty
// HEX text and is skipped.
std::vector<Program> programs() {
    std::vector<Program> all;
    for (const char* folder : {"/examples", "/examples/exercises"}) {
        for (const auto& entry : fs::directory_iterator(std::string(SOURCE_DIR) + folder)) {
            if (entry.path().extension() != ".asm") {
                continue;
            }
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            tasm::TextAssembly assembled =
                tasm::assembleInMemory(entry.path().filename().string(), text.str());
            std::array<std::uint8_t, 65536> image{};
            // The image is filled with FF before loading, so any gaps inside the program read as
            // FF rather than 0.
            image.fill(0xFF);
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            core51::loadHexText(assembled.hex, image, &first, &last);
            if (!assembled.hex.empty() && first == 0 && last < MONITOR_PAGE) {
                all.push_back({entry.path().filename().string(),
                               std::vector<std::uint8_t>(image.begin(), image.begin() + last + 1)});
            }
        }
    }
    return all;
}

// Loads the program and lets the monitor run it (its R command).
void start(testing::BoardSession& s, const Program& p) {
    // Sends 'R' and then 256 - 'R', which is 82 and 174, so the two bytes sum to 0 modulo 256.
    s.board.loadRam(0, p.image.data(), p.image.size());
    s.board.receiveByte('R');
    s.board.receiveByte(static_cast<std::uint8_t>(256 - 'R'));
}

// What a student does at the n-th of the points the runs stop at.
void inputAt(TarnikBoard& board, int point) {
    // Gives input only at points 2, 4, 5, 7, 8 and 11. ENT goes down at point 5 and up at point 7,
    // so it stays held across two stretches. The taps last 30 ms, longer than a stretch, so they
    // end inside the next one.
    switch (point) {
    case 2: board.tapKey(*Key::named("5"), testing::milliseconds(30)); break;
    case 4: board.setKnob(0, 200); break;
    case 5: board.pressKey(*Key::named("ENT")); break;
    case 7: board.releaseKey(*Key::named("ENT")); break;
    case 8: board.setPinSwitch(1, 3, false); break;
    case 11: board.tapKey(*Key::named("1"), testing::milliseconds(30)); break;
    default: break;
    }
}

// There are 16 stretches of 9.7 ms each, about 155 ms of board time. Each mark is taken before
// that point's input, so every later stretch depends on input the history must replay.
constexpr int POINTS = 16;
constexpr double POINT_MS = 9.7;

TEST(BoardHistory, BackAndForwardAgainGiveTheStatesOfTheWayForward) {
    for (const Program& p : programs()) {
        testing::BoardSession s;
        BoardHistory history(s.board);
        start(s, p);
        std::vector<BoardHistory::Mark> marks;
        std::vector<std::vector<std::string>> states;
        std::vector<std::uint64_t> cycles;
        for (int point = 0; point < POINTS; ++point) {
            s.run(testing::milliseconds(POINT_MS));
            marks.push_back(history.mark());
            states.push_back(stateLines(s.board));
            cycles.push_back(s.board.cycles());
            inputAt(s.board, point);
        }
        // Going back 1, 3 and 10 restores points 14, 12 and 5, each from the end state the
        // previous pass left. The forward runs use runUntil without calling inputAt again, so any
        // input seen on the way must come from the history's replay.
        for (int back : {1, 3, 10}) {
            int from = POINTS - 1 - back;
            ASSERT_TRUE(history.restore(marks[from])) << p.name;
            auto differences = stateDifferences(states[from], stateLines(s.board));
            // A gtest message is only evaluated when the assertion fails, so differences.front()
            // is never read from an empty list.
            ASSERT_TRUE(differences.empty()) << p.name << ", back " << back << ":\n"
                                             << differences.front();
            for (int point = from + 1; point < POINTS; ++point) {
                s.board.runUntil(cycles[point]);
                differences = stateDifferences(states[point], stateLines(s.board));
                ASSERT_TRUE(differences.empty())
                    << p.name << ", back " << back << ", forward to point " << point << ":\n"
                    << differences.front();
            }
        }
        // Restoring and replaying with no new input must not discard the recorded future.
        EXPECT_FALSE(history.takeFutureDropped()) << p.name;
    }
}

// A hundred thousand instructions with keys pressed on the way, rewound to random points, each
// compared with a fresh run to the same point; the same inputs give the same history twice.
TEST(BoardHistory, RewoundToRandomPointsTheBoardIsAFreshRunsBoard) {
    std::vector<Program> all = programs();
    auto sum = std::find_if(all.begin(), all.end(),
                            [](const Program& p) { return p.name == "keypad_sum.asm"; });
    ASSERT_NE(sum, all.end());
    // With 100000 steps and a mark every 10000, marks are taken at steps 0, 10000, ... 90000,
    // which makes ten in all.
    constexpr std::uint64_t INSTRUCTIONS = 100000;
    constexpr std::uint64_t EVERY = 10000;
    // Keys down and up at these instruction counts.
    auto give = [](TarnikBoard& board, std::uint64_t n) {
        static const char* const KEYS = "1234ENT";
        if (n % 3001 == 0) {
            std::string key(1, KEYS[(n / 3001) % 4]);
            board.pressKey(*Key::named((n / 3001) % 5 == 4 ? "ENT" : key));
        } else if (n % 3001 == 1500) {
            for (const char* key : {"1", "2", "3", "4", "ENT"}) {
                board.releaseKey(*Key::named(key));
            }
        }
    };
    // The marks taken, with the instruction count and the whole board's hash at each.
    struct Taken {
        BoardHistory::Mark mark;
        std::uint64_t instructions;
        std::uint64_t hash;
    };
    // Takes a mark before that step's input. It returns the instruction count at the start, so
    // later targets can be measured from it.
    auto run = [&](testing::BoardSession& s, BoardHistory* history, std::uint64_t to,
                   std::vector<Taken>* marks) {
        std::uint64_t begin = s.board.cpu().instructions;
        for (std::uint64_t n = 0; n < to; ++n) {
            if (history != nullptr && n % EVERY == 0) {
                marks->push_back({history->mark(), s.board.cpu().instructions, stateHash(s.board)});
            }
            give(s.board, n);
            s.board.step();
        }
        return begin;
    };
    testing::BoardSession recorded;
    BoardHistory history(recorded.board);
    start(recorded, *sum);
    std::vector<Taken> marks;
    std::uint64_t begin = run(recorded, &history, INSTRUCTIONS, &marks);

    testing::BoardSession again;
    BoardHistory secondHistory(again.board);
    start(again, *sum);
    std::vector<Taken> secondMarks;
    run(again, &secondHistory, INSTRUCTIONS, &secondMarks);
    // Two independent boards given the same inputs must agree at every mark and at the end.
    // Without this, the comparison with a fresh run below would prove nothing.
    ASSERT_EQ(marks.size(), secondMarks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].hash, secondMarks[i].hash) << "the same inputs twice, mark " << i;
    }
    EXPECT_EQ(stateHash(recorded.board), stateHash(again.board)) << "the same inputs twice";

    // The fixed seed gives the same ten targets on every run.
    std::mt19937 random(41);
    for (int i = 0; i < 10; ++i) {
        std::uint64_t target = random() % INSTRUCTIONS;
        // Picks the last mark at or before the target. Target 57321, for example, uses mark 5,
        // taken at step 50000.
        const Taken& mark = marks[target / EVERY];
        ASSERT_TRUE(history.restore(mark.mark));
        ASSERT_EQ(stateHash(recorded.board), mark.hash) << "restored whole";
        // Steps forward without give, so the keys between the mark and the target must come from
        // the history's replay. The fresh board gets the same inputs directly from run.
        while (recorded.board.cpu().instructions < begin + target) {
            recorded.board.step();
        }
        testing::BoardSession fresh;
        start(fresh, *sum);
        run(fresh, nullptr, target, nullptr);
        auto differences = stateDifferences(stateLines(fresh.board), stateLines(recorded.board));
        ASSERT_TRUE(differences.empty()) << "at instruction " << target << ":\n"
                                         << differences.front();
    }
}

// A mark is taken after each of four 5 ms stretches, and key 7 goes down after mark 1, so the key
// lies in mark 1's future.
TEST(BoardHistory, AnInputAfterGoingBackStartsANewFuture) {
    testing::BoardSession s;
    BoardHistory history(s.board);
    std::vector<BoardHistory::Mark> marks;
    for (int point = 0; point < 4; ++point) {
        s.run(testing::milliseconds(5));
        marks.push_back(history.mark());
        if (point == 1) {
            s.board.pressKey(*Key::named("7"));
        }
    }
    ASSERT_TRUE(history.restore(marks[1]));
    EXPECT_FALSE(s.board.keys().isDown(*Key::named("7")));
    s.run(testing::milliseconds(1));
    EXPECT_TRUE(s.board.keys().isDown(*Key::named("7"))) << "the key pressed is replayed";

    // Releasing a key that is already up, or setting a knob to its current value, changes nothing
    // and keeps the future. Pressing 3 is a real change, so it drops marks 2 and 3 but keeps mark
    // 1.
    ASSERT_TRUE(history.restore(marks[1]));
    s.board.releaseKey(*Key::named("3")); // up already: nothing happens, nothing is dropped
    s.board.setKnob(0, s.board.adc().knob(0));
    EXPECT_FALSE(history.takeFutureDropped());
    EXPECT_TRUE(history.has(marks[3]));
    s.board.pressKey(*Key::named("3")); // a different key: a new future
    EXPECT_TRUE(history.takeFutureDropped());
    EXPECT_FALSE(history.has(marks[2]));
    EXPECT_FALSE(history.has(marks[3]));
    EXPECT_TRUE(history.has(marks[1]));
    s.run(testing::milliseconds(20));
    EXPECT_FALSE(s.board.keys().isDown(*Key::named("7"))) << "the old future's key is dropped";
    EXPECT_TRUE(s.board.keys().isDown(*Key::named("3")));
}

TEST(BoardHistory, KeepsWithinItsBudgetByDroppingTheOldest) {
    testing::BoardSession s;
    // The budget is 600 KiB. Each point changes a knob and one of 64 RAM pages at 1000H-4FFFH, so
    // successive snapshots differ and the budget fills up.
    BoardHistory history(s.board, 600 * 1024);
    std::vector<BoardHistory::Mark> marks;
    for (int point = 0; point < 200; ++point) {
        s.board.setKnob(point % 7, static_cast<std::uint8_t>(point));
        std::uint8_t page[256];
        std::fill(std::begin(page), std::end(page), static_cast<std::uint8_t>(point));
        s.board.loadRam(static_cast<std::uint16_t>(0x1000 + 256 * (point % 64)), page, 256);
        s.run(testing::milliseconds(1));
        marks.push_back(history.mark());
        // The history must stay within its budget after every single mark, not only at the end.
        EXPECT_LE(history.bytes(), history.budget());
    }
    EXPECT_FALSE(history.has(marks.front()));
    EXPECT_TRUE(history.has(marks.back()));
    EXPECT_LT(history.snapshots(), marks.size());
    // The oldest kept still restores whole.
    BoardHistory::Mark oldest =
        *std::find_if(marks.begin(), marks.end(), [&](auto m) { return history.has(m); });
    EXPECT_TRUE(history.restore(oldest));
}

} // namespace
} // namespace board
