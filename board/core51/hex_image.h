// Loads an Intel HEX file into the 64 KB code memory of the simulated board.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

namespace core51 {

// Answers an empty text on success, else what is wrong with the file. first and last, when
// given, receive the lowest and highest address the data records filled (first > last for a
// file without data).
std::string loadHexImage(const std::string& path, std::array<std::uint8_t, 65536>& memory,
                         std::uint32_t* first = nullptr, std::uint32_t* last = nullptr);
// The same from the file's text.
std::string loadHexText(const std::string& text, std::array<std::uint8_t, 65536>& memory,
                        std::uint32_t* first = nullptr, std::uint32_t* last = nullptr);
// A type 02 (segment) or 04 (linear address) record moves the data records after it up by
// base x 16 or base x 65536, and the 8051's code ends at FFFFH: only a base of 0 (harmless)
// can be loaded. Answers what is wrong with such a record, or the empty text.
std::string extendedAddressProblem(int type, int base);
// The same from a stream; path names it in what is wrong.
std::string readHexImage(std::istream& in, const std::string& path,
                         std::array<std::uint8_t, 65536>& memory, std::uint32_t* first = nullptr,
                         std::uint32_t* last = nullptr);

} // namespace core51
