/*
 * Reads a typed number. Digits are hexadecimal unless a trailing dot makes them decimal, and an
 * optional 0x prefix or H suffix is accepted. Three characters in quotes give that character's
 * code.
 */
#include "typed_number.h"

#include "common/texts.h"

#include <cctype>

namespace tarnik {

const char* const NUMBER_RULE = keyText("numbers are hexadecimal as the views show them (2A, 2AH "
                                        "or 0x2A); a decimal number ends with a dot (42.); a "
                                        "character is quoted ('*')");

namespace {
// Digits enough for any value the debugger takes, not so many that the value overflows.
constexpr std::size_t MOST_DIGITS = 8;
} // namespace

std::optional<long> typedNumber(const std::string& text) {
    // A quoted character needs exactly three characters: 'A' gives 65.
    if (text.size() == 3 && text.front() == '\'' && text.back() == '\'') {
        return static_cast<unsigned char>(text[1]);
    }
    std::string digits = text;
    int base = 16;
    // Only one marker is stripped, and 0x is checked first, so 0x2AH keeps its H and fails as a
    // digit.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
    } else if (digits.size() > 1 && (digits.back() == 'H' || digits.back() == 'h')) {
        digits.pop_back();
    } else if (digits.size() > 1 && digits.back() == '.') {
        digits.pop_back();
        base = 10;
    }
    if (digits.empty() || digits.size() > MOST_DIGITS) {
        return std::nullopt;
    }
    long value = 0;
    for (char c : digits) {
        // A character that is not a digit becomes 99, above any base, so the check below refuses
        // it. In base 10 the letters A-F give 10-15 and are refused too.
        int d = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                : std::isxdigit(static_cast<unsigned char>(c)) != 0
                    ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                    : 99;
        if (d >= base) {
            return std::nullopt;
        }
        // 2A in base 16 goes 0*16+2 = 2, then 2*16+10 = 42.
        value = value * base + d;
    }
    return value;
}

} // namespace tarnik
