// Similarity hints: a copy with its names, comments and layout changed is found with the
// lines that match; programs that share only what the exercise gives everyone are not.
#include "similarity.h"

#include <gtest/gtest.h>

namespace grade {
namespace {

// A template the whole class starts from, and a body of the student's own.
std::string program(const std::string& body) {
    return "        ORG     0\n        LJMP    START\n        ORG     0100H\n"
           "START:  MOV     SP,#5FH\n        LCALL   LCD_INIT\n" +
           body + "DONE:   SJMP    DONE\n        END\n";
}

const std::string OLA = "        MOV     R2,#10        ; ten rounds\n"
                        "AGAIN:  MOV     A,R2\n"
                        "        ADD     A,#30H\n"
                        "        LCALL   WRITE_DATA\n"
                        "        MOV     A,#100\n"
                        "        LCALL   DELAY_MS\n"
                        "        DJNZ    R2,AGAIN\n"
                        "        MOV     DPTR,#TEXT\n"
                        "        LCALL   WRITE_TEXT\n"
                        "        SJMP    DONE\n"
                        "TEXT:   DB      'READY',0\n";
// Ola's, renamed, without comments, laid out otherwise.
const std::string COPY = "MOV R2,#10\n"
                         "petla:\n"
                         "\tMOV A,R2\n"
                         "\tADD A,#30H\n"
                         "\tLCALL WRITE_DATA\n"
                         "\tMOV A,#100\n"
                         "\tLCALL DELAY_MS\n"
                         "\tDJNZ R2,petla\n"
                         "\tMOV DPTR,#napis\n"
                         "\tLCALL WRITE_TEXT\n"
                         "\tSJMP DONE\n"
                         "napis: DB 'READY',0\n";
const std::string OWN = "        MOV     A,#'X'\n"
                        "        LCALL   WRITE_DATA\n"
                        "        MOV     R7,#3\n"
                        "WAIT:   LCALL   WAIT_KEY\n"
                        "        CJNE    A,#0AH,WAIT\n"
                        "        CPL     P1.0\n"
                        "        DJNZ    R7,WAIT\n"
                        "        MOV     30H,#55H\n"
                        "        MOV     A,30H\n"
                        "        LCALL   WRITE_HEX\n";
const std::string OTHER = "        MOV     DPTR,#0FF00H+CSDA\n"
                          "        CLR     A\n"
                          "RAMP:   MOVX    @DPTR,A\n"
                          "        INC     A\n"
                          "        PUSH    ACC\n"
                          "        MOV     A,#2\n"
                          "        LCALL   DELAY_MS\n"
                          "        POP     ACC\n"
                          "        CJNE    A,#200,RAMP\n"
                          "        ORL     P1,#0F0H\n";

TEST(Similarity, ACopyIsFoundWithItsLinesAndOwnWorkIsNot) {
    std::vector<SimilarSource> sources = {{"ola", program(OLA)},
                                          {"ewa", program(OWN)},
                                          {"piotr", program(COPY)},
                                          {"jan", program(OTHER)}};
    std::vector<AlikePair> pairs = alikePairs(sources);
    ASSERT_EQ(pairs.size(), 1U);
    EXPECT_EQ(sources[pairs[0].first].student, "ola");
    EXPECT_EQ(sources[pairs[0].second].student, "piotr");
    EXPECT_EQ(pairs[0].percent, 100);
    EXPECT_EQ(pairs[0].firstLines, "5-17"); // the body, and the template's lines it joins
    EXPECT_EQ(pairs[0].secondLines, "5-18");
    // Only the template in common: nothing to look at.
    EXPECT_TRUE(alikePairs({{"ewa", program(OWN)}, {"jan", program(OTHER)}}).empty());
    // A program too short to tell is never called alike.
    EXPECT_TRUE(alikePairs({{"a", "NOP\n"}, {"b", "NOP\n"}}).empty());
}

} // namespace
} // namespace grade
