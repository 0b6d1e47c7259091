// Text from outside, made UTF-8: a student's source or file name may be UTF-8 or, written on a
// Polish Windows, Windows-1250, and what reports and pages show must be UTF-8 whatever came.
#pragma once

#include <cstddef>
#include <string>

namespace tarnik_common {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool isUtf8(const std::string& bytes);
// The bytes as UTF-8: as they are when they are UTF-8, else read as Windows-1250 (the five
// bytes it leaves undefined become U+FFFD).
std::string asUtf8(const std::string& bytes);
// The characters (code points) of UTF-8 text.
std::size_t characterCount(const std::string& utf8);
// The first count characters of UTF-8 text, never cut inside one.
std::string firstCharacters(const std::string& utf8, std::size_t count);

} // namespace tarnik_common
