#include "source.h"

#include <algorithm>
#include <cstring>

namespace tasm {

namespace {
constexpr std::size_t BLOCK_SIZE = 65536;
} // namespace

FileSource::FileSource(ByteSource& bytes) : bytes_(bytes), block_(new char[BLOCK_SIZE]) {}

bool FileSource::fill() {
    // What is left of the block moves to its front, so that a look ahead never loses it.
    std::size_t kept = end_ - next_;
    std::memmove(block_.get(), block_.get() + next_, kept);
    next_ = 0;
    end_ = kept;
    end_ += bytes_.read(block_.get() + kept, BLOCK_SIZE - kept);
    return end_ > kept;
}

std::string_view FileSource::takeLine(int capacity) {
    if (atStart_) {
        // The UTF-8 byte order mark that Windows editors write is no part of the first line.
        atStart_ = false;
        while (end_ - next_ < 3 && fill()) {
        }
        if (end_ - next_ >= 3 && std::memcmp(block_.get() + next_, "\xEF\xBB\xBF", 3) == 0) {
            next_ += 3;
        }
    }
    const auto room = static_cast<std::size_t>(capacity - 1);
    // The longest line and the line end after it are whole in the block, or the file ends.
    while (end_ - next_ < room + 2 && fill()) {
    }
    char* from = block_.get() + next_;
    std::size_t available = end_ - next_;
    std::size_t n = std::min(available, room);
    const auto* newline = static_cast<const char*>(std::memchr(from, '\n', n));
    std::size_t stored = newline != nullptr ? static_cast<std::size_t>(newline - from) : n;
    next_ += stored;
    bool lineEnd = newline != nullptr;
    bool crStored = true; // the CR of a CR LF line end, if any, is the last stored character
    if (lineEnd) {
        ++next_;
    } else if (stored == room && stored < available) {
        // A line end right after the last place still ends this line: a line of exactly 160
        // characters is one line, and the next one is not an empty phantom.
        const char* after = from + stored;
        std::size_t more = available - stored;
        if (after[0] == '\n') {
            ++next_;
            lineEnd = true;
        } else if (after[0] == '\r' && more > 1 && after[1] == '\n') {
            next_ += 2;
            lineEnd = true;
            crStored = false;
        }
    }
    if (lineEnd && crStored && stored > 0 && from[stored - 1] == '\r') {
        --stored;
    }
    lineEnded_ = lineEnd;
    if (stored == 0 && !lineEnd) {
        return {nullptr, 0}; // the end of the file
    }
    return {from, stored};
}

bool FileSource::nextLine(char* buffer, int capacity, LineInfo& info) {
    info.level = static_cast<std::uint8_t>(level & LEVEL_MASK);
    info.cut = false;
    std::string_view line = takeLine(capacity);
    if (line.data() == nullptr) {
        buffer[0] = '\0';
        info.nul = false;
        return false;
    }
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
    info.nul = std::memchr(line.data(), '\0', line.size()) != nullptr;
    return true;
}

void FileSource::rewind() {
    bytes_.seek(0);
    next_ = end_ = 0;
    atStart_ = true;
}

Source* pushSource(Source* source, Source* top) {
    for (Source* s = top; s != nullptr; s = s->outer) {
        if (s == source) {
            return nullptr;
        }
    }
    source->outer = top;
    source->level = top != nullptr ? top->level + 1 : 0;
    return source;
}

void dropSource(Source*& top) {
    Source* done = top;
    top = done->outer;
    if (done->isTemporary()) {
        delete done;
    } else {
        done->rewind();
    }
}

bool readNextLine(Source*& top, char* buffer, LineInfo& info) {
    while (top != nullptr) {
        if (top->nextLine(buffer, LINE_CAPACITY, info)) {
            return true;
        }
        dropSource(top);
    }
    return false;
}

} // namespace tasm
