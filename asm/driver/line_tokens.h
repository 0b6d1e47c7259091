// A source line cut into the pieces an editor colours, by the assembler's own rules: the
// label field, the mnemonic, the operands' names, numbers, strings and operators, the comment.
#pragma once

#include <string_view>
#include <vector>

namespace tasm {

enum class TokenKind : unsigned char {
    Label,     // the label field (a name with or without its colon)
    BadLabel,  // a label field that is no name (ILLEGAL CHARACTER IN LABEL)
    Mnemonic,  // an instruction
    Directive, // ORG, DB, EQU, MACRO, IF, ...
    Register,  // A, R0-R7, DPTR, C, AB
    Sfr,
    Bit,
    Board,   // the board's symbols
    Routine, // the monitor's routines
    Name,    // a name of the program's own (a label, a constant, a macro)
    Number,  // numbers in every form, character constants, $, bit numbers .0-.7
    String,
    Operator, // + - * / % & | ^ ~ ! < > = ( ) # @ , and the rest
    Comment,
};

struct LineToken {
    unsigned start = 0; // byte offsets in the line
    unsigned length = 0;
    TokenKind kind = TokenKind::Name;
};

std::vector<LineToken> lineTokens(std::string_view line);
const char* tokenKindName(TokenKind kind); // "label", "mnemonic", ...

} // namespace tasm
