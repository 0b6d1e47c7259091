// The user's program as loaded from an Intel HEX file, and the reader of the 64 KB code space.
#pragma once

#include "debugger/image/user_messages.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <istream>
#include <string>

namespace tarnik {

constexpr std::size_t IMAGE_SIZE = 32768;
using Image32K = std::array<std::uint8_t, IMAGE_SIZE>;

enum HexResult : int {
    HexOk = 0,
    HexFormatError = 1,
    HexChecksumError = 2,
    HexAddressTooLarge = 3,
    HexExtendedAddress = 4, // a type 02 or 04 record with a base other than 0
};

// Code addresses 0000H-7FFFH, with the range the last load filled.
struct ProgramImage {
    ProgramImage() { bytes.fill(0xFF); }
    Image32K bytes;
    std::bitset<IMAGE_SIZE> filled; // the bytes the data records of the last load gave
    std::uint16_t loadedFirst = 0x8000;
    std::uint16_t loadedLast = 0x0000;
};

// The value of a hex digit, FFh for any other character.
std::uint8_t hexDigit(char c);
// The byte two hex digits spell, or -1.
int hexPair(const char* two);

// Where and why reading stopped short.
struct HexStop {
    int line = 0;        // the number of the last line read
    std::string problem; // for HexExtendedAddress, what the record would do
};

// Reads records into image until the end record; first and last get the range covered, and
// filled (when given) every address a data record gave.
int readHexFile(std::istream& file, Image32K& image, std::uint16_t& first, std::uint16_t& last,
                std::bitset<IMAGE_SIZE>* filled = nullptr, HexStop* stop = nullptr);

// Opens, reads and closes the file; shows a message for any failure. Answers 0 for success,
// else the failure's code: 1 also for a file that cannot be opened or read, which unreadable
// (when given) then tells apart.
int loadHexFile(const std::string& path, ProgramImage& program, UserMessages& messages,
                bool* unreadable = nullptr);
// The same for a HEX file held in memory.
int loadHexText(const std::string& text, ProgramImage& program, UserMessages& messages);
// Reads the records into the program, and shows a message for a faulty file.
int readHexProgram(std::istream& in, ProgramImage& program, UserMessages& messages);

} // namespace tarnik
