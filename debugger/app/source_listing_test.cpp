// The listing read back for the source pane: its lines, and when it is refused.
#include "source_listing.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tarnik {
namespace {

// A listing as tarnikasm writes it, CR LF line ends included.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l + "\r\n";
    }
    return text;
}

const std::vector<std::string> listing = {
    "     1                  ; comment",
    "     2        0003      COUNT   EQU 3",
    "     3  0000: 02 01 00          LJMP START",
    "     4  0100:                   ORG 0100H",
    "     5  0100: 74 05     START:  MOV A,#5        ; load",
    "     6        [01]              IF 0",
    "     7                          DB 9",
    "     8        [00]              ENDIF",
    "     9                  LOOP:   TWICE",
    ">    1  0102: 04                INC A",
    "2>   1  0103: 04                INC A",
    ">    2                          ENDM",
    "    10  0104: 01 02 03  TAB:    DB 1,2,3,4,5",
    "        0107: 04 05 ",
    "    11  0109: E5 C8             MOV A,0C8H",
    "***** WORNING 1 : NON-EXISTENT INTERNAL RAM ADDRESS *****",
};

TEST(SourceListing, ReadsNumbersAddressesBytesAndText) {
    SourceListing s;
    ASSERT_TRUE(s.parse(crlf(listing)));
    const auto& lines = s.lines();
    ASSERT_EQ(lines.size(), 14U); // the continuation and the warning belong to lines before
    EXPECT_EQ(lines[4].number, "     5");
    EXPECT_EQ(lines[4].text, "START:  MOV A,#5        ; load");
    EXPECT_EQ(lines[4].address, 0x0100);
    EXPECT_EQ(lines[4].bytes, (std::vector<std::uint8_t>{0x74, 0x05}));
    EXPECT_FALSE(lines[1].hasAddress); // EQU: a value, no address
    EXPECT_FALSE(lines[5].hasAddress); // IF
    EXPECT_TRUE(lines[3].hasAddress);  // ORG: an address, no bytes
    EXPECT_TRUE(lines[3].bytes.empty());
    EXPECT_EQ(lines[9].depth, 1);
    EXPECT_EQ(lines[9].fileLine, 9);
    EXPECT_EQ(lines[10].depth, 2);
    EXPECT_EQ(lines[12].bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5})); // continuation
    EXPECT_EQ(s.lineAt(0x0103), 10U);
    EXPECT_FALSE(s.lineAt(0x0101).has_value()); // inside an instruction
    EXPECT_EQ(s.fileLine(5), 4U);
    EXPECT_EQ(s.fileLine(9), 9U); // a macro call: its first code
    EXPECT_FALSE(s.fileLine(7).has_value());
    // Labels by their addresses: one on a macro call stands for its expansion's code; an EQU
    // names a value, not code.
    EXPECT_EQ(s.labels(), (std::map<std::uint16_t, std::string>{
                              {0x0100, "START"}, {0x0102, "LOOP"}, {0x0104, "TAB"}}));
    // A line number of seven digits widens its field.
    ASSERT_TRUE(s.parse(crlf({"1000000  0000: 00        NOP"})));
    EXPECT_EQ(s.lines()[0].address, 0x0000);
    EXPECT_EQ(s.lines()[0].text, "NOP");
}

TEST(SourceListing, IsTakenWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool parses;
    };
    const Case cases[] = {
        {"an error",
         {"     1  0000:                   FOO", "***** _ERROR 2 : ILLEGAL MNEMONIC *****"},
         false},
        {"no listing", {"Hello, world"}, false},
        {"a continuation out of place", {"        0107: 04 05 "}, false},
        {"empty", {}, false},
    };
    for (const auto& c : cases) {
        SourceListing s;
        EXPECT_EQ(s.parse(crlf(c.lines)), c.parses) << c.name;
        EXPECT_TRUE(s.empty() || c.parses) << c.name;
    }
}

TEST(SourceListing, MatchesOnlyTheProgramItWasWrittenFor) {
    auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-s.lst");
    std::ofstream(path, std::ios::binary) << crlf(
        {"     1  0000: 74 05             MOV A,#5", "     2  0002: 80 FE             SJMP $"});
    ProgramImage image;
    auto loadBytes = [&image](std::vector<std::pair<int, int>> bytes) {
        image.bytes.fill(0xFF);
        image.filled.reset();
        for (auto [a, v] : bytes) {
            image.bytes[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(v);
            image.filled.set(static_cast<std::size_t>(a));
        }
    };
    SourceListing s;
    loadBytes({{0, 0x74}, {1, 0x05}, {2, 0x80}, {3, 0xFE}});
    EXPECT_EQ(s.load(path.string(), image.bytes, image.filled), SourceListing::Result::Taken);
    loadBytes({{0, 0x74}, {1, 0x06}, {2, 0x80}, {3, 0xFE}});
    EXPECT_EQ(s.load(path.string(), image.bytes, image.filled),
              SourceListing::Result::DoesNotMatch);
    EXPECT_TRUE(s.empty());
    loadBytes({{0, 0x74}, {1, 0x05}, {2, 0x80}, {3, 0xFE}, {0x100, 0x00}}); // more code
    EXPECT_EQ(s.load(path.string(), image.bytes, image.filled),
              SourceListing::Result::DoesNotMatch);
    EXPECT_EQ(s.load("/nonexistent/x.lst", image.bytes, image.filled),
              SourceListing::Result::Missing);
    EXPECT_EQ(SourceListing::listingPathFor("/a/b.c/prog.hex"), "/a/b.c/prog.lst");
    EXPECT_EQ(SourceListing::listingPathFor("/a/b.c/prog"), "/a/b.c/prog.lst");
    std::filesystem::remove(path);
}

} // namespace
} // namespace tarnik
