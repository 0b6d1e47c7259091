#include "source_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarnik {

namespace {

constexpr std::size_t NUMBER_WIDTH = 6;
constexpr std::size_t OBJECT_COLUMN = 8; // of a continuation line

int hexDigits(const std::string& s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        std::uint8_t d = hexDigit(s[i]);
        if (d == 0xFF) {
            return -1;
        }
        value = value * 16 + d;
    }
    return value;
}

// The address and bytes of a code column ("0100: 74 05    "); false when it is none.
bool codeColumn(const std::string& line, std::size_t at, std::uint16_t& address,
                std::vector<std::uint8_t>& bytes) {
    int a = hexDigits(line, at, 4);
    if (a < 0 || line.size() < at + 5 || line[at + 4] != ':') {
        return false;
    }
    address = static_cast<std::uint16_t>(a);
    for (std::size_t b = at + 6; b + 1 < line.size() && b < at + 15; b += 3) {
        int v = hexDigits(line, b, 2);
        if (v < 0) {
            break;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

// The depth and counter of a number field: "    12", ">    1", "2>   1", "*>   1".
bool numberField(const std::string& field, int& depth, int& counter) {
    std::size_t marker = field.find('>');
    std::string digits = field.substr(marker == std::string::npos ? 0 : marker + 1);
    std::size_t first = digits.find_first_not_of(' ');
    if (first == std::string::npos ||
        digits.find_first_not_of("0123456789", first) != std::string::npos) {
        return false;
    }
    counter = std::stoi(digits.substr(first));
    if (marker == std::string::npos) {
        depth = 0;
    } else if (marker == 0) {
        depth = 1;
    } else if (field[0] == '*') {
        depth = 10;
    } else if (field[0] >= '2' && field[0] <= '9' && marker == 1) {
        depth = field[0] - '0';
    } else {
        return false;
    }
    return true;
}

} // namespace

std::string SourceListing::listingPathFor(const std::string& hexPath) {
    std::size_t slash = hexPath.find_last_of('/');
    std::size_t dot = hexPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return hexPath + ".lst";
    }
    return hexPath.substr(0, dot) + ".lst";
}

bool SourceListing::parse(const std::string& text) {
    lines_.clear();
    std::istringstream in(text);
    std::string line;
    int fileLine = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("*****", 0) == 0) {
            if (line.find("_ERROR") != std::string::npos) {
                lines_.clear();
                return false; // a listing with errors belongs to no program
            }
            continue; // a warning under its line
        }
        if (line.size() >= OBJECT_COLUMN + 4 && line.compare(0, OBJECT_COLUMN, "        ") == 0) {
            // A continuation line of DB or DW: more bytes of the line before.
            std::uint16_t address = 0;
            std::vector<std::uint8_t> more;
            if (lines_.empty() || !codeColumn(line, OBJECT_COLUMN, address, more) ||
                !lines_.back().hasAddress ||
                address != lines_.back().address + lines_.back().bytes.size()) {
                lines_.clear();
                return false;
            }
            lines_.back().bytes.insert(lines_.back().bytes.end(), more.begin(), more.end());
            continue;
        }
        SourceLine entry;
        int counter = 0;
        // The number field: a depth marker (">", "2>", "*>"), blanks and the number; 6
        // characters wide unless the number needs more.
        std::size_t fieldEnd = line.size() > 1 && line[1] == '>' ? 2
                               : line.empty() || line[0] != '>'  ? 0
                                                                 : 1;
        fieldEnd = line.find_first_not_of(' ', fieldEnd);
        fieldEnd = fieldEnd == std::string::npos ? line.size()
                                                 : line.find_first_not_of("0123456789", fieldEnd);
        fieldEnd = std::max(NUMBER_WIDTH, fieldEnd == std::string::npos ? line.size() : fieldEnd);
        if (line.size() < NUMBER_WIDTH ||
            !numberField(line.substr(0, fieldEnd), entry.depth, counter)) {
            lines_.clear();
            return false;
        }
        entry.number = line.substr(0, fieldEnd);
        if (entry.depth == 0) {
            fileLine = counter;
        }
        entry.fileLine = fileLine;
        std::size_t object = fieldEnd + 2;
        entry.hasAddress = codeColumn(line, object, entry.address, entry.bytes);
        entry.text = line.size() > object + 16 ? line.substr(object + 16) : "";
        lines_.push_back(std::move(entry));
    }
    return !lines_.empty();
}

SourceListing::Result SourceListing::load(const std::string& path, const Image32K& image,
                                          const std::bitset<IMAGE_SIZE>& filled) {
    lines_.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return Result::Missing;
    }
    // A FIFO or a device would hold the debugger up until someone writes to it.
    if (!std::filesystem::is_regular_file(path, error)) {
        return Result::Unreadable;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return Result::Missing;
    }
    std::string text;
    try {
        std::ostringstream all;
        all << file.rdbuf();
        text = all.str();
    } catch (const std::ios_base::failure&) {
        return Result::Unreadable;
    }
    if (!parse(text)) {
        return lines_.empty() && text.find("_ERROR") != std::string::npos ? Result::HasErrors
                                                                          : Result::Unreadable;
    }
    return check(image, filled);
}

SourceListing::Result SourceListing::take(std::vector<SourceLine> lines, const Image32K& image,
                                          const std::bitset<IMAGE_SIZE>& filled) {
    lines_ = std::move(lines);
    return lines_.empty() ? Result::Missing : check(image, filled);
}

SourceListing::Result SourceListing::check(const Image32K& image,
                                           const std::bitset<IMAGE_SIZE>& filled) {
    std::bitset<IMAGE_SIZE> listed;
    for (const SourceLine& line : lines_) {
        for (std::size_t i = 0; i < line.bytes.size(); ++i) {
            std::size_t a = line.address + i;
            if (a >= IMAGE_SIZE || !filled[a] || image[a] != line.bytes[i]) {
                lines_.clear();
                return Result::DoesNotMatch;
            }
            listed[a] = true;
        }
    }
    if ((filled & ~listed).any()) {
        lines_.clear();
        return Result::DoesNotMatch; // the HEX file has bytes the listing does not
    }
    return Result::Taken;
}

std::optional<std::size_t> SourceListing::lineAt(std::uint16_t address) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].hasAddress && lines_[i].address == address && !lines_[i].bytes.empty()) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> SourceListing::fileLine(int n) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].depth != 0 || lines_[i].fileLine != n) {
            continue;
        }
        if (lines_[i].hasAddress) {
            return i;
        }
        // A macro call (with its label, say): the first code of its expansion.
        for (std::size_t j = i + 1; j < lines_.size() && lines_[j].depth > 0; ++j) {
            if (lines_[j].hasAddress && !lines_[j].bytes.empty()) {
                return j;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// The statement's first word after the label: the mnemonic or the directive, in capitals.
std::string firstWord(const std::string& text) {
    std::size_t at = 0;
    if (!text.empty() && text[0] != ' ' && text[0] != '\t' && text[0] != ';') {
        at = text.find_first_of(": \t");
        if (at != std::string::npos && text[at] == ':') {
            ++at;
        }
    }
    at = text.find_first_not_of(" \t", at == std::string::npos ? text.size() : at);
    if (at == std::string::npos || text[at] == ';') {
        return "";
    }
    std::size_t end = text.find_first_of(" \t;", at);
    std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}

} // namespace

bool SourceListing::isCode(std::size_t line) const {
    const SourceLine& l = lines_[line];
    if (!l.hasAddress || l.bytes.empty()) {
        return false;
    }
    std::string word = firstWord(l.text);
    return word != "DB" && word != "DW";
}

bool SourceListing::hasLabel(std::size_t line) const {
    const std::string& text = lines_[line].text;
    return lines_[line].hasAddress && !text.empty() && text[0] != ' ' && text[0] != '\t' &&
           text[0] != ';';
}

std::map<std::uint16_t, std::string> SourceListing::labels() const {
    std::map<std::uint16_t, std::string> found;
    auto isNameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '?';
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& text = lines_[i].text;
        std::size_t end = 0;
        while (end < text.size() && isNameChar(text[end])) {
            ++end;
        }
        if (end == 0 || end == text.size() || text[end] != ':' ||
            std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
            continue;
        }
        for (std::size_t j = i; j < lines_.size(); ++j) {
            if (lines_[j].hasAddress) {
                found.emplace(lines_[j].address, text.substr(0, end));
                break;
            }
        }
    }
    return found;
}

std::optional<std::size_t> SourceListing::codeLineFor(int n) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].depth != 0 || lines_[i].fileLine != n) {
            continue;
        }
        for (std::size_t j = i; j < lines_.size(); ++j) {
            if (isCode(j)) {
                return j;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tarnik
