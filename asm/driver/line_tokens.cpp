#include "line_tokens.h"

#include "asm/base/statement.h"
#include "asm/base/text_class.h"
#include "asm/driver/vocabulary.h"

#include <string>

namespace tasm {

namespace {

TokenKind wordKind(std::string_view word) {
    std::optional<BuiltInWord> builtIn = builtInWord(word);
    if (!builtIn) {
        return TokenKind::Name;
    }
    switch (builtIn->kind) {
    case WordKind::Mnemonic: return TokenKind::Mnemonic;
    case WordKind::Directive: return TokenKind::Directive;
    case WordKind::Register: return TokenKind::Register;
    case WordKind::Sfr: return TokenKind::Sfr;
    case WordKind::Bit: return TokenKind::Bit;
    case WordKind::Board: return TokenKind::Board;
    case WordKind::Routine: return TokenKind::Routine;
    }
    return TokenKind::Name;
}

// The operands' text from start to end, as the expression scanner reads it.
void operandTokens(std::string_view line, std::size_t at, std::size_t end,
                   std::vector<LineToken>& out) {
    auto add = [&out](std::size_t start, std::size_t stop, TokenKind kind) {
        out.push_back({static_cast<unsigned>(start), static_cast<unsigned>(stop - start), kind});
    };
    while (at < end) {
        char c = line[at];
        std::size_t start = at;
        if (isWhiteSpace(c)) {
            ++at;
        } else if (c == '\'' || c == '"') {
            std::size_t close = line.find(c, at + 1);
            at = close == std::string_view::npos || close >= end ? end : close + 1;
            // A character constant is a number to the evaluator.
            add(start, at, at - start == 3 && c == '\'' ? TokenKind::Number : TokenKind::String);
        } else if (isAsciiDigit(c)) {
            while (at < end && (isAsciiLetter(line[at]) || isAsciiDigit(line[at]))) {
                ++at;
            }
            add(start, at, TokenKind::Number);
        } else if (isAsciiLetter(c) || c == '_') {
            while (at < end && isNameChar(line[at])) {
                ++at;
            }
            add(start, at, wordKind(line.substr(start, at - start)));
        } else if (c == '$' ||
                   (c == '.' && at + 1 < end && line[at + 1] >= '0' && line[at + 1] <= '7')) {
            at += c == '$' ? 1 : 2;
            add(start, at, TokenKind::Number);
        } else {
            ++at;
            add(start, at, TokenKind::Operator);
        }
    }
}

} // namespace

std::vector<LineToken> lineTokens(std::string_view line) {
    std::vector<LineToken> tokens;
    std::string raw(line.substr(0, line.find('\0')));
    std::string work(raw.size() + 1, '\0');
    stripComment(raw.c_str(), work.data());
    std::size_t codeEnd = std::string_view(work.c_str()).size();
    Statement statement;
    std::uint8_t split = splitStatement(statement, work.data());
    auto offset = [&work](const char* p) { return static_cast<std::size_t>(p - work.data()); };
    std::size_t operandsAt = 0;
    if (split != 0 || statement.labelKind != 0) {
        // The label field runs to its colon, or to the first character that is not visible.
        std::size_t end = 0;
        while (end < codeEnd && raw[end] != ':' && (isVisible(raw[end]) || isHighByte(raw[end]))) {
            ++end;
        }
        if (end < codeEnd && raw[end] == ':') {
            ++end;
        }
        tokens.push_back(
            {0, static_cast<unsigned>(end), split != 0 ? TokenKind::BadLabel : TokenKind::Label});
        operandsAt = end;
    }
    if (statement.mnemonic[0] != '\0') {
        std::size_t at = offset(statement.mnemonic);
        std::size_t length = std::string_view(statement.mnemonic).size();
        tokens.push_back({static_cast<unsigned>(at), static_cast<unsigned>(length),
                          wordKind(statement.mnemonic)});
        operandsAt = at + length;
    }
    if (operandsAt < codeEnd) {
        operandTokens(raw, operandsAt, codeEnd, tokens);
    }
    if (codeEnd < raw.size()) {
        tokens.push_back({static_cast<unsigned>(codeEnd),
                          static_cast<unsigned>(raw.size() - codeEnd), TokenKind::Comment});
    }
    return tokens;
}

const char* tokenKindName(TokenKind kind) {
    static const char* const NAMES[] = {"label",  "badLabel", "mnemonic", "directive", "register",
                                        "sfr",    "bit",      "board",    "routine",   "name",
                                        "number", "string",   "operator", "comment"};
    return NAMES[static_cast<int>(kind)];
}

} // namespace tasm
