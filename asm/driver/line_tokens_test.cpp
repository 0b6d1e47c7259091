#include "line_tokens.h"

#include <gtest/gtest.h>
#include <string>

namespace tasm {
namespace {

// The line with each token written as kind:text.
std::string shown(const std::string& line) {
    std::string out;
    for (const LineToken& t : lineTokens(line)) {
        out += std::string(out.empty() ? "" : " ") + tokenKindName(t.kind) + ":" +
               line.substr(t.start, t.length);
    }
    return out;
}

TEST(LineTokens, ColoursALineAsTheAssemblerReadsIt) {
    struct Case {
        const char* line;
        const char* tokens;
    };
    const Case cases[] = {
        {"LOOP:   MOV     A,#0FFH ; a comment",
         "label:LOOP: mnemonic:MOV register:A operator:, operator:# number:0FFH comment:; a "
         "comment"},
        {"COUNT   EQU     10", "label:COUNT directive:EQU number:10"},
        {"        SETB    P1.0", "mnemonic:SETB sfr:P1 number:.0"},
        {"        JB      TI,$", "mnemonic:JB bit:TI operator:, number:$"},
        {"        LCALL   DELAY_MS", "mnemonic:LCALL routine:DELAY_MS"},
        {"        MOV     DPTR,#0FF00H+LCDWC",
         "mnemonic:MOV register:DPTR operator:, operator:# number:0FF00H operator:+ board:LCDWC"},
        {"TEXT:   DB      'Hi; there',0,'A'", "label:TEXT: directive:DB string:'Hi; there' "
                                              "operator:, number:0 operator:, number:'A'"},
        {"        mov     a,b", "name:mov name:a operator:, name:b"}, // built-ins are upper case
        {"        TWICE   R1", "name:TWICE register:R1"},
        {"1ST:    NOP", "badLabel:1ST: mnemonic:NOP"},
        {"; only a comment", "comment:; only a comment"},
        {"", ""},
        {"        MOV A,@R0", "mnemonic:MOV register:A operator:, operator:@ register:R0"},
        {"X       SET     X<<1 | 0101B", "label:X directive:SET name:X operator:< operator:< "
                                         "number:1 operator:| number:0101B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.line), c.tokens) << c.line;
    }
}

} // namespace
} // namespace tasm
