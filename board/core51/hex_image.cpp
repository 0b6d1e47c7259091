/*
 * Parses Intel HEX records line by line into a 64 KB memory image, reporting the first problem as
 * text, with the empty text meaning success. loadHexImage and loadHexText only open a file or wrap
 * a string and hand the stream to readHexImage, which does all the checking. Each line must be
 * well formed and have a matching check byte before its type is looked at. Data records are
 * written as they come, so a file refused partway leaves the earlier records in memory. Success
 * needs an end record; reaching the end of the stream without one is an error.
 */
#include "hex_image.h"

#include "common/texts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace core51 {

namespace {
// Reads the two hex digits at line[at] and line[at+1], in either case, as one byte, so "1F" gives
// 31. Answers -1 if either character is not a hex digit or the line ends before the second one.
int hexValue(const std::string& line, std::size_t at) {
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                      : -1;
    };
    if (at + 1 >= line.size()) {
        return -1;
    }
    int high = digit(line[at]);
    int low = digit(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}
} // namespace

// The base is shifted by 4 bits for type 02 and by 16 bits for type 04. So a type 02 base of 1000H
// and a type 04 base of 0001H both give 10000H, the text printed as the amount the data moves.
std::string extendedAddressProblem(int type, int base) {
    if ((type != 2 && type != 4) || base == 0) {
        return "";
    }
    char shift[24];
    std::snprintf(shift, sizeof shift, "%lX",
                  static_cast<unsigned long>(base) << (type == 2 ? 4 : 16));
    return tarnik::say("a type 0%1 record (base %2H) moves the data after it up by %3H; only "
                       "base 0 can be loaded",
                       {std::to_string(type), tarnik::hex4(static_cast<unsigned>(base)), shift});
}

std::string loadHexImage(const std::string& path, std::array<std::uint8_t, 65536>& memory,
                         std::uint32_t* first, std::uint32_t* last) {
    // Both outputs are set to an empty range, first above last, before anything can fail, so a
    // caller sees no data on an error as well.
    if (first != nullptr) {
        *first = 0x10000;
    }
    if (last != nullptr) {
        *last = 0;
    }
    std::error_code error;
    // The error_code overloads throw nothing. A path that does not exist skips this check and
    // fails at the open below with "cannot open".
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        return tarnik::say("%1 is not a regular file", {path}); // a FIFO would hold the board up
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return tarnik::say("cannot open %1", {path});
    }
    return readHexImage(in, path, memory, first, last);
}

std::string loadHexText(const std::string& text, std::array<std::uint8_t, 65536>& memory,
                        std::uint32_t* first, std::uint32_t* last) {
    std::istringstream in(text);
    return readHexImage(in, tarnik::say("the HEX text"), memory, first, last);
}

std::string readHexImage(std::istream& in, const std::string& path,
                         std::array<std::uint8_t, 65536>& memory, std::uint32_t* first,
                         std::uint32_t* last) {
    std::uint32_t low = 0x10000;
    std::uint32_t high = 0;
    if (first != nullptr) {
        *first = low;
    }
    if (last != nullptr) {
        *last = high;
    }
    std::string line;
    // number counts lines from 1 and is used only in messages.
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops the CR of a CRLF line ending; the file is read in binary mode, so it would
        // otherwise stay on the line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        int count = hexValue(line, 1);
        // A record is a colon, a count, four address digits, a type, the data and a check byte,
        // which is 11 + 2 x count characters. :0100000011EE has a count of 1 and 13 characters.
        if (line.empty() || line[0] != ':' || count < 0 ||
            line.size() != 11 + 2 * static_cast<std::size_t>(count)) {
            return tarnik::say("%1: line %2 is not an Intel HEX record",
                               {path, std::to_string(number)});
        }
        int sum = 0;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            int v = hexValue(line, i);
            if (v < 0) {
                return tarnik::say("%1: line %2 has a bad digit", {path, std::to_string(number)});
            }
            sum += v;
        }
        // All bytes from the count through the check byte must sum to 0 modulo 256. In :00000001FF
        // the bytes are 01H + FFH = 100H.
        if (sum % 256 != 0) {
            return tarnik::say("%1: line %2 has a wrong check byte",
                               {path, std::to_string(number)});
        }
        int type = hexValue(line, 7);
        auto refused = [&](const std::string& why) {
            return tarnik::say("%1: line %2: %3", {path, std::to_string(number), why});
        };
        if (type == 1) {
            if (count != 0 || hexValue(line, 3) != 0 || hexValue(line, 5) != 0) {
                return refused(tarnik::say("an end record carries no data and no address"));
            }
            if (first != nullptr) {
                *first = low;
            }
            if (last != nullptr) {
                *last = high;
            }
            return "";
        }
        // Only two-byte records are checked as extended addresses. Other record types, and types
        // 02 and 04 with another count, are passed over without effect.
        if (count == 2) {
            std::string problem =
                extendedAddressProblem(type, hexValue(line, 9) * 256 + hexValue(line, 11));
            if (!problem.empty()) {
                return refused(problem);
            }
        }
        if (type == 0) {
            int address = hexValue(line, 3) * 256 + hexValue(line, 5);
            if (count > 0) {
                low = std::min(low, static_cast<std::uint32_t>(address));
                // high can reach 10000H when a record crosses FFFFH, while the bytes themselves
                // wrap round to 0000H.
                high = std::max(high, static_cast<std::uint32_t>(address + count - 1));
            }
            for (int i = 0; i < count; ++i) {
                memory[static_cast<std::size_t>((address + i) & 0xFFFF)] =
                    static_cast<std::uint8_t>(hexValue(line, 9 + 2 * static_cast<std::size_t>(i)));
            }
        }
    }
    // The stream ended before any type 01 record.
    return tarnik::say("%1: no end record", {path});
}

} // namespace core51
