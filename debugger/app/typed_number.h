// A number typed into the debugger: at the console, and in the value fields of the window and
// the page. One rule everywhere: a number is hexadecimal, as every view shows it, with or
// without H or 0x (0106, 2AH, 0x2A, 0FF); a decimal number ends with a dot (10.); a character
// stands in quotes ('A').
#pragma once

#include <optional>
#include <string>

namespace tarnik {

// The rule in a sentence, for help and refusals.
extern const char* const NUMBER_RULE;

// The number; none when the text is no number.
std::optional<long> typedNumber(const std::string& text);

} // namespace tarnik
