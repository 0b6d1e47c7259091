#include "asm/base/diagnostics.h"
#include "asm/driver/vocabulary.h"
#include "likely_cause.h"

#include <gtest/gtest.h>

namespace tasm {
namespace {

TEST(LikelyCause, NotesWhatIsPlainFromTheLine) {
    struct Case {
        const char* line;
        std::uint8_t code;
        const char* note; // "" for none
    };
    const Case cases[] = {
        {"        mov a,#5", DIAG_ILLEGAL_MNEMONIC, "built-in names are upper case: MOV, A"},
        {"        MOV A,@r1", DIAG_ILLEGAL_OPERAND_2, "built-in names are upper case: R1"},
        {"        lcall delay_ms", DIAG_ILLEGAL_MNEMONIC,
         "built-in names are upper case: LCALL, DELAY_MS"},
        {"        SETB p1.0", DIAG_UNDEFINED_SYMBOL, "built-in names are upper case: P1"},
        {"        Mov A,B", DIAG_ILLEGAL_MNEMONIC, "built-in names are upper case: MOV"},
        {"    START:", DIAG_ILLEGAL_MNEMONIC, "labels start in column 1"},
        {"\tloop:\tmov a,#5", DIAG_ILLEGAL_MNEMONIC, "labels start in column 1"},
        {"    MOVE A,B ; x: y", DIAG_ILLEGAL_MNEMONIC, ""}, // a colon in a comment is no label
        {"        MOV A,#0x55", DIAG_ILLEGAL_NUMBER_FORMAT, "write 55H"},
        {"        MOV A,#0XfF", DIAG_ILLEGAL_NUMBER_FORMAT, "write 0FFH"},
        {"        DB 0b1010", DIAG_ILLEGAL_NUMBER_FORMAT, "write 1010B"},
        {"T1:     NOP", DIAG_MULTIPLE_DEFINED, "T1 is the bit P3.5"},
        {"CY      BIT 20H.0", DIAG_MULTIPLE_DEFINED, "CY is the bit PSW.7"},
        {"SP      EQU 5", DIAG_MULTIPLE_DEFINED, "SP is the SFR at 81H"},
        {"CSDA    EQU 5", DIAG_MULTIPLE_DEFINED, "CSDA is a board symbol (the I/O page's 0FF08H)"},
        {"GET_NUM: NOP", DIAG_MULTIPLE_DEFINED, "GET_NUM is the monitor's routine at 811EH"},
        // Nothing plain: no note.
        {"loop:   SJMP loop", DIAG_RELATIVE_TOO_LARGE, ""}, // a name of the student's
        {"        MOV A,#0x55", DIAG_UNDEFINED_SYMBOL, ""}, // not the number's fault
        {"        MOV A,#300", DIAG_NUMBER_TOO_LARGE, ""},
        {"        DB 'mov a' ; mov a,b", DIAG_SYNTAX, ""}, // strings and comments are text
        {"LOOP:   NOP", DIAG_MULTIPLE_DEFINED, ""},        // defined twice by the student
        {"        mov a,#5", DIAG_NO_RAM_ADDRESS, ""},     // warnings get no note
    };
    for (const Case& c : cases) {
        std::optional<std::string> note = likelyCause(c.line, c.code);
        EXPECT_EQ(note.value_or(""), c.note) << c.line;
    }
}

TEST(Vocabulary, EveryKindOfBuiltInWord) {
    struct Case {
        const char* name;
        WordKind kind;
    };
    const Case cases[] = {{"MOV", WordKind::Mnemonic},    {"CALL", WordKind::Mnemonic},
                          {"ENDIF", WordKind::Directive}, {"MACEND", WordKind::Directive},
                          {"DPTR", WordKind::Register},   {"R7", WordKind::Register},
                          {"ACC", WordKind::Sfr},         {"TI", WordKind::Bit},
                          {"LCDWC", WordKind::Board},     {"DIV_4_2", WordKind::Routine}};
    for (const Case& c : cases) {
        std::optional<BuiltInWord> word = builtInWord(c.name);
        ASSERT_TRUE(word.has_value()) << c.name;
        EXPECT_EQ(word->kind, c.kind) << c.name;
    }
    EXPECT_FALSE(builtInWord("mov").has_value()); // spelled exactly
    EXPECT_FALSE(builtInWord("R8").has_value());
}

} // namespace
} // namespace tasm
