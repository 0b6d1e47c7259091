// The board's HEX loader: what it refuses, and that it says which line and why, as the
// debugger's loader does.
#include "hex_image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core51 {
namespace {

TEST(HexImage, RecordsItRefusesAndTheLineItNames) {
    struct Case {
        const char* text;
        const char* says; // empty: loads
    };
    const Case cases[] = {
        {":0100000011EE\n:00000001FF\n", ""},
        {":020000040000FA\n:0100000011EE\n:00000001FF\n", ""}, // base 0: harmless
        {":0100000011EE\n:020000040001F9\n:00000001FF\n",
         "the HEX text: line 2: a type 04 record (base 0001H) moves the data after it up by "
         "10000H; only base 0 can be loaded"},
        {":020000021000EC\n:00000001FF\n",
         "the HEX text: line 1: a type 02 record (base 1000H) moves the data after it up by "
         "10000H; only base 0 can be loaded"},
        {":0100000155A9\n", "the HEX text: line 1: an end record carries no data and no address"},
        {":00010001FE\n", "the HEX text: line 1: an end record carries no data and no address"},
        {":0100000011EF\n:00000001FF\n", "the HEX text: line 1 has a wrong check byte"},
        {":0100000011EE\n", "the HEX text: no end record"},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 65536> memory{};
        EXPECT_EQ(loadHexText(c.text, memory), c.says) << c.text;
    }
}

// A folder or a FIFO is no HEX file; a FIFO would hold the board up until someone wrote to it.
TEST(HexImage, OnlyARegularFileIsRead) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / (std::to_string(getpid()) + "-dir.hex");
    fs::path fifo = fs::temp_directory_path() / (std::to_string(getpid()) + "-fifo.hex");
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::array<std::uint8_t, 65536> memory{};
    for (const fs::path& path : {folder, fifo}) {
        EXPECT_EQ(loadHexImage(path.string(), memory), path.string() + " is not a regular file");
    }
    EXPECT_EQ(loadHexImage("/nonexistent/x.hex", memory), "cannot open /nonexistent/x.hex");
    fs::remove(folder);
    fs::remove(fifo);
}

} // namespace
} // namespace core51
