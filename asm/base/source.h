// Line sources and the source stack: the file at the bottom, macro expansions on top of it.
#pragma once

#include "asm/base/byte_io.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tasm {

constexpr int LINE_CAPACITY = 161; // 160 characters and the NUL
constexpr std::uint8_t LEVEL_MASK = 0x3F;
constexpr std::uint8_t COPY_TEXT = 0x40;

// Travels with every line into its element.
struct LineInfo {
    std::uint8_t level = 0;     // bits 0-5 the source's nesting level, bit 6 COPY_TEXT
    bool cut = false;           // an expanded line that substitution made too long was cut
    bool nul = false;           // the line held a NUL character, which ends it for the pass
    const char* text = nullptr; // the text of an expanded macro line
};

class Source {
public:
    virtual ~Source() = default;
    virtual bool nextLine(char* buffer, int capacity, LineInfo& info) = 0;
    virtual bool isTemporary() const { return false; }
    virtual void rewind() {}

    Source* outer = nullptr;
    int level = 0;
};

// Reads the source file. Lines are not kept: the listing rewinds the file and reads them
// again in the same order, one for each line the pass read from the file.
// CR LF and a lone LF both end a line.
class FileSource : public Source {
public:
    explicit FileSource(ByteSource& bytes);
    bool nextLine(char* buffer, int capacity, LineInfo& info) override;
    // The next line as the pass read it, valid until the file is read again; empty at the end.
    std::string_view nextListedLine() { return takeLine(LINE_CAPACITY); }
    // Whether the line just read ended with a line end: a line cut at 160 characters goes
    // on in the next one, which is still the same line of the file.
    bool lineEnded() const { return lineEnded_; }
    void rewind() override;
    // Why a read of the file failed, as the system tells it; empty while none did. A failed
    // read ends the file.
    const std::string& readError() const { return bytes_.error(); }

private:
    // The next line of at most capacity - 1 characters, in place in the block; a null view
    // at the end of the file.
    std::string_view takeLine(int capacity);
    bool fill(); // false when the stream gave nothing more

    ByteSource& bytes_;
    // Characters read ahead from the stream: the file is read in large blocks, not byte by byte.
    std::unique_ptr<char[]> block_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    bool lineEnded_ = false;
    bool atStart_ = true; // a byte order mark may come first
};

// Pushes a source on the stack; answers none when it is already on it (a recursive macro).
Source* pushSource(Source* source, Source* top);

// Takes the top source off the stack: deleted when temporary, otherwise rewound.
void dropSource(Source*& top);

// Reads the next line from the top of the stack, dropping exhausted sources.
bool readNextLine(Source*& top, char* buffer, LineInfo& info);

} // namespace tasm
