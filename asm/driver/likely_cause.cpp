#include "likely_cause.h"

#include "asm/base/diagnostics.h"
#include "asm/driver/vocabulary.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tasm {

namespace {

bool isWordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isWordPart(char c) {
    return isWordStart(c) || (c >= '0' && c <= '9');
}
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The words and numbers of the line outside its strings and its comment.
std::vector<std::string_view> tokensOf(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size() && line[i] != ';') {
        char c = line[i];
        if (c == '\'' || c == '"') {
            std::size_t close = line.find(c, i + 1);
            i = close == std::string_view::npos ? line.size() : close + 1;
        } else if (isWordPart(c)) {
            std::size_t start = i;
            while (i < line.size() && isWordPart(line[i])) {
                ++i;
            }
            tokens.push_back(line.substr(start, i - start));
        } else {
            ++i;
        }
    }
    return tokens;
}

// 0x55 as the assembler writes it: 55H (0FFH where it begins with a letter); 0b101 as 101B.
std::optional<std::string> cStyleNumber(std::string_view token) {
    if (token.size() < 3 || token[0] != '0') {
        return std::nullopt;
    }
    std::string_view digits = token.substr(2);
    if (token[1] == 'x' || token[1] == 'X') {
        std::string written;
        for (char c : digits) {
            if (!isHexDigit(c)) {
                return std::nullopt;
            }
            written += upper(c);
        }
        return (written[0] > '9' ? "0" : "") + written + "H";
    }
    if (token[1] == 'b' || token[1] == 'B') {
        if (digits.find_first_not_of("01") != std::string_view::npos) {
            return std::nullopt;
        }
        return std::string(digits) + "B";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> likelyCause(std::string_view line, std::uint8_t code) {
    if (!isError(code)) {
        return std::nullopt;
    }
    std::vector<std::string_view> tokens = tokensOf(line);
    // A label indented like an instruction reads as a mnemonic.
    if (code == DIAG_ILLEGAL_MNEMONIC && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
        std::size_t name = line.find_first_not_of(" \t");
        std::size_t end = name;
        while (end < line.size() && isWordPart(line[end])) {
            ++end;
        }
        if (end > name && isWordStart(line[name]) && end < line.size() && line[end] == ':') {
            return "labels start in column 1";
        }
    }
    if (code == DIAG_ILLEGAL_NUMBER_FORMAT) {
        for (std::string_view token : tokens) {
            if (std::optional<std::string> written = cStyleNumber(token)) {
                return "write " + *written;
            }
        }
    }
    // A label in the first column that the language already defines.
    if (code == DIAG_MULTIPLE_DEFINED && !line.empty() && isWordStart(line[0])) {
        std::string_view label = tokens.front();
        if (std::optional<BuiltInWord> word = builtInWord(label)) {
            return std::string(label) + " is " + describe(*word);
        }
    }
    // The diagnostics a misspelt built-in word brings.
    const std::uint8_t wordCodes[] = {
        DIAG_ILLEGAL_MNEMONIC,  DIAG_OPERANDS_NUMBER,    DIAG_ILLEGAL_OPERAND_1,
        DIAG_ILLEGAL_OPERAND_2, DIAG_ILLEGAL_OPERAND_3,  DIAG_ILLEGAL_TYPE,
        DIAG_ILLEGAL_DIRECT,    DIAG_ILLEGAL_BIT,        DIAG_ILLEGAL_ADDRESS,
        DIAG_EXPRESSION_SYNTAX, DIAG_UNDEFINED_SYMBOL,   DIAG_LABEL_WITH_COLON,
        DIAG_MISSING_LABEL,     DIAG_LABEL_WITHOUT_COLON};
    if (std::find(std::begin(wordCodes), std::end(wordCodes), code) == std::end(wordCodes)) {
        return std::nullopt;
    }
    std::string lowered;
    for (std::string_view token : tokens) {
        if (!isWordStart(token[0])) {
            continue;
        }
        std::string name;
        bool lower = false;
        for (char c : token) {
            lower = lower || (c >= 'a' && c <= 'z');
            name += upper(c);
        }
        if (lower && builtInWord(name) && lowered.find(" " + name + ",") == std::string::npos) {
            lowered += " " + name + ",";
        }
    }
    if (!lowered.empty()) {
        lowered.pop_back();
        return "built-in names are upper case:" + lowered;
    }
    return std::nullopt;
}

} // namespace tasm
