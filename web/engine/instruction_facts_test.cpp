#include "instruction_facts.h"

#include <gtest/gtest.h>
#include <map>

namespace tarnik {
namespace {

TEST(InstructionFacts, EveryFormWithBytesCyclesAndFlags) {
    std::map<std::string, InstructionForm> forms;
    for (const InstructionFacts& f : instructionFacts()) {
        EXPECT_FALSE(f.summary.empty()) << f.mnemonic;
        EXPECT_FALSE(f.forms.empty()) << f.mnemonic;
        for (const InstructionForm& form : f.forms) {
            forms[form.text] = form;
        }
    }
    EXPECT_EQ(instructionFacts().size(), 45U);
    struct Case {
        const char* form;
        int opcode;
        int bytes;
        int cycles;
        const char* flags;
    };
    const Case cases[] = {
        {"ADD A,#data", 0x24, 2, 1, "CY AC OV P"},
        {"ADD A,Rn", 0x28, 1, 1, "CY AC OV P"},
        {"MUL AB", 0xA4, 1, 4, "CY=0 OV P"},
        {"DIV AB", 0x84, 1, 4, "CY=0 OV P"},
        {"MOV A,direct", 0xE5, 2, 1, "P"},
        {"MOV direct,A", 0xF5, 2, 1, ""},
        {"MOV C,bit", 0xA2, 2, 1, "CY"},
        {"MOV DPTR,#data16", 0x90, 3, 2, ""},
        {"DJNZ Rn,rel", 0xD8, 2, 2, ""},
        {"CJNE A,#data,rel", 0xB4, 3, 2, "CY"},
        {"LCALL addr16", 0x12, 3, 2, ""},
        {"ACALL addr11", 0x11, 2, 2, ""},
        {"SETB C", 0xD3, 1, 1, "CY=1"},
        {"SETB bit", 0xD2, 2, 1, ""},
        {"ANL C,/bit", 0xB0, 2, 2, "CY"},
        {"MOVX A,@DPTR", 0xE0, 1, 2, "P"},
        {"JMP @A+DPTR", 0x73, 1, 2, ""},
        {"NOP", 0x00, 1, 1, ""},
    };
    for (const Case& c : cases) {
        auto found = forms.find(c.form);
        ASSERT_NE(found, forms.end()) << c.form;
        EXPECT_EQ(found->second.opcode, c.opcode) << c.form;
        EXPECT_EQ(found->second.bytes, c.bytes) << c.form;
        EXPECT_EQ(found->second.cycles, c.cycles) << c.form;
        EXPECT_EQ(found->second.flags, c.flags) << c.form;
    }
}

} // namespace
} // namespace tarnik
