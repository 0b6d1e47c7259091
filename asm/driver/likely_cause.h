// A note after a diagnostic, for editors, when the likely cause is plain from the line: a
// built-in word in lower case, a label that takes a predefined name, a number written 0x55.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tasm {

std::optional<std::string> likelyCause(std::string_view line, std::uint8_t code);

} // namespace tasm
