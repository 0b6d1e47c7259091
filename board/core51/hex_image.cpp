#include "hex_image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace core51 {

namespace {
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

std::string extendedAddressProblem(int type, int base) {
    if ((type != 2 && type != 4) || base == 0) {
        return "";
    }
    char text[120];
    std::snprintf(text, sizeof text,
                  "a type %02d record (base %04XH) moves the data after it up by %lXH; only "
                  "base 0 can be loaded",
                  type, base, static_cast<unsigned long>(base) << (type == 2 ? 4 : 16));
    return text;
}

std::string loadHexImage(const std::string& path, std::array<std::uint8_t, 65536>& memory,
                         std::uint32_t* first, std::uint32_t* last) {
    if (first != nullptr) {
        *first = 0x10000;
    }
    if (last != nullptr) {
        *last = 0;
    }
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        return path + " is not a regular file"; // a FIFO would hold the board up
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return "cannot open " + path;
    }
    return readHexImage(in, path, memory, first, last);
}

std::string loadHexText(const std::string& text, std::array<std::uint8_t, 65536>& memory,
                        std::uint32_t* first, std::uint32_t* last) {
    std::istringstream in(text);
    return readHexImage(in, "the HEX text", memory, first, last);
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
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        int count = hexValue(line, 1);
        if (line.empty() || line[0] != ':' || count < 0 ||
            line.size() != 11 + 2 * static_cast<std::size_t>(count)) {
            return path + ": line " + std::to_string(number) + " is not an Intel HEX record";
        }
        int sum = 0;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            int v = hexValue(line, i);
            if (v < 0) {
                return path + ": line " + std::to_string(number) + " has a bad digit";
            }
            sum += v;
        }
        if (sum % 256 != 0) {
            return path + ": line " + std::to_string(number) + " has a wrong check byte";
        }
        int type = hexValue(line, 7);
        auto refused = [&](const std::string& why) {
            return path + ": line " + std::to_string(number) + ": " + why;
        };
        if (type == 1) {
            if (count != 0 || hexValue(line, 3) != 0 || hexValue(line, 5) != 0) {
                return refused("an end record carries no data and no address");
            }
            if (first != nullptr) {
                *first = low;
            }
            if (last != nullptr) {
                *last = high;
            }
            return "";
        }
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
                high = std::max(high, static_cast<std::uint32_t>(address + count - 1));
            }
            for (int i = 0; i < count; ++i) {
                memory[static_cast<std::size_t>((address + i) & 0xFFFF)] =
                    static_cast<std::uint8_t>(hexValue(line, 9 + 2 * static_cast<std::size_t>(i)));
            }
        }
    }
    return path + ": no end record";
}

} // namespace core51
