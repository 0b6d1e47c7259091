// The student's own lines beside the disassembly: the listing (name.lst) that the assembler
// wrote with the HEX file, read back line by line with its numbers, addresses and bytes,
// macro expansions and skipped branches included. It is taken only when it is the listing of
// the program loaded: every byte it lists must be in the image, and every byte loaded listed.
#pragma once

#include "debugger/image/program_image.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnik {

struct SourceLine {
    std::string number; // the listing's number field: "    12", ">    1", "2>   1"
    int depth = 0;      // 0 for a line of the file, 1 and more inside macro expansions
    int fileLine = 0;   // the line in the student's file (for an expansion: of the call)
    bool hasAddress = false;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes; // continuation lines of DB and DW included
    std::string text;                // as written: label, comment and all
};

class SourceListing {
public:
    enum class Result { Taken, Missing, Unreadable, HasErrors, DoesNotMatch };

    // name.lst beside name.hex: same folder, same stem.
    static std::string listingPathFor(const std::string& hexPath);

    // Reads and checks the listing against the program loaded (filled: which bytes of the
    // image the HEX file gave). Anything but Taken leaves the listing empty.
    Result load(const std::string& path, const Image32K& image,
                const std::bitset<IMAGE_SIZE>& filled);
    // The lines of a listing held as data, checked against the program as load() checks them.
    Result take(std::vector<SourceLine> lines, const Image32K& image,
                const std::bitset<IMAGE_SIZE>& filled);
    // Reads a listing's text; false when it is not a listing (or shows errors).
    bool parse(const std::string& text);

    bool empty() const { return lines_.empty(); }
    const std::vector<SourceLine>& lines() const { return lines_; }
    // The line whose code begins at the address; none when no line's code does.
    std::optional<std::size_t> lineAt(std::uint16_t address) const;
    // The line where the file's line n begins in the code: the line itself when it has an
    // address (code, a label, ORG), for a macro call the first code of its expansion.
    std::optional<std::size_t> fileLine(int n) const;
    // Whether the line is an instruction: it has bytes and is no DB or DW.
    bool isCode(std::size_t line) const;
    // Whether the line begins with a label (a place the program may jump to).
    bool hasLabel(std::size_t line) const;
    // The program's labels ("NAME:") by the address they stand for: a label on a macro call
    // stands for its expansion's first code. The first of several at one address is kept.
    std::map<std::uint16_t, std::string> labels() const;
    // Where a breakpoint on the file's line n goes: the line's own code, for a macro call the
    // first code of its expansion, else the next instruction after it. None when none follows.
    std::optional<std::size_t> codeLineFor(int n) const;
    void clear() { lines_.clear(); }

private:
    // Keeps the lines only when they list exactly the program's bytes.
    Result check(const Image32K& image, const std::bitset<IMAGE_SIZE>& filled);

    std::vector<SourceLine> lines_;
};

} // namespace tarnik
