// Sources that push macros and conditional assembly to and past their limits.
#include "asm/base/diagnostics.h"
#include "tests/support/assemble_text.h"
#include "tests/support/occurrences.h"

#include <gtest/gtest.h>

namespace tasm {
namespace {

using testing::assembleText;

using tarnik::testing::occurrences;

std::string macroChain(int length) {
    std::string source;
    for (int i = 0; i < length; ++i) {
        source += "M" + std::to_string(i) + " MACRO\n";
        source += i + 1 < length ? "        M" + std::to_string(i + 1) + "\n" : "        DB 1\n";
        source += "        ENDM\n";
    }
    return source + "        M0\n        NOP\n";
}

TEST(Hostile, SixtyMacrosCallingEachOtherInAChain) {
    testing::Assembled a = assembleText(macroChain(60));
    EXPECT_EQ(a.counters.errorCount, 0);
    EXPECT_NE(a.listing.find("2>   1                          M2\r\n"), std::string::npos);
    EXPECT_NE(a.listing.find("9>   1                          M9\r\n"), std::string::npos);
    EXPECT_NE(a.listing.find("*>   1  0000: 01                DB 1\r\n"), std::string::npos);
    // After the expansions the numbering of the file goes on where it stopped.
    EXPECT_NE(a.listing.find("   182  0001: 00                NOP\r\n"), std::string::npos);
    EXPECT_EQ(a.hex, testing::crlf({":020000000100FD", ":00000001FF"}));
}

// A chain of distinct macros deeper than the level byte is told as that; only a macro that
// calls itself, directly or through others, is an infinite expansion.
TEST(Hostile, AnExpansionDeeperThanTheLevelByteIsRefused) {
    testing::Assembled a = assembleText(macroChain(70));
    EXPECT_EQ(a.counters.errorCount, 1);
    EXPECT_EQ(occurrences(a.listing, "***** _ERROR 48 : MACROS NESTED TOO DEEP *****"), 1);
    EXPECT_EQ(a.hex, "");
    for (const char* recursive : {"SELF MACRO\n        SELF\n        ENDM\n        SELF\n",
                                  "PING MACRO\n        PONG\n        ENDM\nPONG MACRO\n"
                                  "        PING\n        ENDM\n        PING\n"}) {
        a = assembleText(recursive);
        EXPECT_EQ(occurrences(a.listing, "***** _ERROR 37 : INFINITE MACRO EXPANSION *****"), 1)
            << a.listing;
    }
}

TEST(Hostile, SubstitutionThatOverflowsTheLineIsCutAndMarked) {
    std::string argument(150, 'Q');
    std::string source = "TEN MACRO P\n        DB P,P,P,P,P,P,P,P,P,P\n        ENDM\n"
                         " TEN " +
                         argument + "\n"; // a call line of 155 characters
    testing::Assembled a = assembleText(source);
    EXPECT_NE(a.listing.find("***** _ERROR 1 : SYNTAX _ERROR *****"), std::string::npos);
    EXPECT_EQ(a.hex, "");
    // The listed line is the one that was assembled: 160 characters.
    std::size_t at = a.listing.find(">    1  ");
    ASSERT_NE(at, std::string::npos);
    std::size_t end = a.listing.find("\r\n", at);
    EXPECT_EQ(end - at, 8U + 16U + 160U);
}

TEST(Hostile, AThousandNestedIfs) {
    std::string source;
    for (int i = 0; i < 1000; ++i) {
        source += "        IF 1\n";
    }
    source += "        DB 1\n        ELSE\n        DB 2\n";
    for (int i = 0; i < 1000; ++i) {
        source += "        ENDIF\n";
    }
    source += "        IF 0\n        DB 3\n        ENDIF\n        DB 4\n";
    testing::Assembled a = assembleText(source);
    EXPECT_EQ(a.counters.errorCount, 1000 - 16);
    EXPECT_NE(a.listing.find("      [1000]              IF 1"), std::string::npos);
    EXPECT_NE(a.listing.find("  0002:                   ENDIF") == std::string::npos, false);
    EXPECT_NE(a.listing.find("0002: 04                DB 4"), std::string::npos);
    EXPECT_EQ(a.listing.find("DB 3\r\n***"), std::string::npos);
}

TEST(Hostile, UnclosedIfAndMacroAtTheEnd) {
    testing::Assembled a = assembleText("        IF 1\nOPEN MACRO\n        NOP\n");
    EXPECT_EQ(a.counters.errorCount, 1); // 38 and 33 fall on the same line; the first stays
    EXPECT_NE(a.listing.find("NOP\r\n***** _ERROR 38 : UNCLOSED MACRO DEFINITION *****"),
              std::string::npos);
    testing::Assembled b = assembleText("        IF 1\n        NOP");
    EXPECT_NE(b.listing.find("NOP\r\n***** _ERROR 33 : UNCLOSED IF *****"), std::string::npos);
}

TEST(Hostile, IfOpenedInsideAnExpansionClosesOutsideIt) {
    testing::Assembled a = assembleText("OPENIF MACRO C\n        IF C\n        ENDM\n"
                                        "        OPENIF 0\n        DB 1\n        ENDIF\n"
                                        "        DB 2\n");
    EXPECT_EQ(a.counters.errorCount, 0);
    EXPECT_EQ(a.hex, testing::crlf({":0100000002FD", ":00000001FF"}));
}

// No line vanishes: every line the student wrote is listed under its own number, and a line
// that starts with a letter of a national code page is an error, never silently empty.
TEST(Hostile, NoSourceLineVanishes) {
    std::string full(160, ';');
    testing::Assembled a = assembleText(full + "\r\n\xB3 MOV A,#1\r\n \xB3MOV A,#1\r\n"
                                               "        NOP\r\n");
    EXPECT_EQ(a.lines, 4);
    EXPECT_EQ(a.counters.errorCount, 2);
    EXPECT_EQ(occurrences(a.listing, "ILLEGAL CHARACTER IN LABEL"), 1);
    EXPECT_EQ(occurrences(a.listing, "ILLEGAL MNEMONIC"), 1);
    EXPECT_NE(a.listing.find("     4  0002: 00"), std::string::npos) << a.listing;
}

// Each macro calls the next twice: 2^30 lines from 1.4 KB of source. The pass stops once the
// expansions pass a million lines, and the listing shows what came before.
TEST(Hostile, AnExponentialExpansionStopsTheRun) {
    std::string source;
    for (int i = 0; i < 30; ++i) {
        source += "M" + std::to_string(i) + " MACRO\n";
        std::string body =
            i + 1 < 30 ? "        M" + std::to_string(i + 1) + "\n" : std::string("        ; A\n");
        source += body + body + "        ENDM\n";
    }
    source += "        M0\n        LJMP 0\n";
    testing::Assembled a = assembleText(source);
    EXPECT_EQ(a.counters.errorCount, 1);
    EXPECT_EQ(occurrences(a.listing, "***** _ERROR 46 : MACRO EXPANSION TOO LARGE *****"), 1);
    EXPECT_EQ(a.listing.find("LJMP"), std::string::npos); // the lines after it are not assembled
    EXPECT_NE(a.listing.find("*>   1                          ; A\r\n"), std::string::npos);
    EXPECT_EQ(a.hex, "");
}

// The counter does not wrap past FFFFH: a line with a byte beyond it is an error, and so is
// every line with code after one that ended exactly at FFFFH.
TEST(Hostile, CodePastFFFFHIsAnError) {
    struct Case {
        const char* source;
        int errors;
        const char* hex;
    };
    const Case cases[] = {
        {"        ORG 0FFFEH\n        DB 1,2,3,4\n", 1, ""},
        {"        ORG 0FFFEH\n        DB 1,2\n", 0, ":02FFFE000102FE\r\n:00000001FF\r\n"},
        {"        ORG 0FFFEH\n        DB 1,2\n        NOP\n        DB 3\n", 2, ""},
        {"        ORG 0FFFFH\n        LJMP 0\n", 1, ""},
        {"        ORG 0FFFEH\n        DW 1\nL:      ORG 0\n", 1, ""}, // ORG 0 wraps no more
    };
    for (const Case& c : cases) {
        testing::Assembled a = assembleText(c.source);
        EXPECT_EQ(a.counters.errorCount, c.errors) << c.source << a.listing;
        EXPECT_EQ(a.hex, c.hex) << c.source;
    }
    std::string nops;
    for (int i = 0; i < 65537; ++i) {
        nops += " NOP\n";
    }
    testing::Assembled a = assembleText(nops);
    EXPECT_EQ(a.counters.errorCount, 1);
    EXPECT_EQ(occurrences(a.listing, "_ERROR 45 : CODE OUT OF 64K PROGRAM MEMORY SPACE"), 1);
}

// A byte order mark (Windows editors write one) is no part of line 1; a NUL ends the line for
// the pass and is reported on it, not dropped with the rest of the line.
TEST(Hostile, ByteOrderMarkAndNul) {
    testing::Assembled bom = assembleText("\xEF\xBB\xBF        NOP\r\n        NOP\r\n");
    EXPECT_EQ(bom.counters.errorCount, 0);
    EXPECT_NE(bom.listing.find("     1  0000: 00                NOP\r\n"), std::string::npos)
        << bom.listing;
    EXPECT_EQ(bom.hex, testing::crlf({":020000000000FE", ":00000001FF"}));

    const char withNul[] = "        NOP\0 MOV A,#1\r\n NOP\r\n";
    testing::Assembled nul = assembleText(std::string(withNul, sizeof withNul - 1));
    EXPECT_EQ(nul.counters.errorCount, 1);
    EXPECT_EQ(occurrences(nul.listing, "_ERROR 47 : NUL CHARACTER IN LINE"), 1);
    EXPECT_EQ(nul.lines, 2);
}

} // namespace
} // namespace tasm
