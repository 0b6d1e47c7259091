#include "source.h"

#include <algorithm>
#include <cstring>

namespace tasm {

namespace {
constexpr std::size_t BLOCK_SIZE = 65536;
} // namespace

FileSource::FileSource(std::istream& stream) : stream_(stream), block_(new char[BLOCK_SIZE]) {}

bool FileSource::fill() {
    // What is left of the block moves to its front, so that a look ahead never loses it.
    std::size_t kept = end_ - next_;
    std::memmove(block_.get(), block_.get() + next_, kept);
    next_ = 0;
    end_ = kept;
    std::streamsize n = 0;
    try {
        n = stream_.rdbuf()->sgetn(block_.get() + kept,
                                   static_cast<std::streamsize>(BLOCK_SIZE - kept));
    } catch (const std::ios_base::failure& failure) {
        readError_ = failure.code().message();
    }
    end_ += n > 0 ? static_cast<std::size_t>(n) : 0;
    return end_ > kept;
}

// The character that many places ahead, or -1 past the end of the file.
int FileSource::peek(std::size_t ahead) {
    if (next_ + ahead >= end_ && !fill()) {
        return -1;
    }
    return next_ + ahead < end_ ? static_cast<unsigned char>(block_[next_ + ahead]) : -1;
}

void FileSource::restartAt(std::uint32_t offset) {
    stream_.clear();
    stream_.seekg(offset);
    next_ = end_ = 0;
    position_ = offset;
}

bool FileSource::readRawLine(char* buffer, int capacity) {
    const auto room = static_cast<std::size_t>(capacity - 1);
    std::size_t stored = 0;
    bool lineEnd = false;
    bool atEnd = false;
    while (stored < room) {
        if (next_ == end_ && !fill()) {
            atEnd = true;
            break;
        }
        std::size_t n = std::min(end_ - next_, room - stored);
        const char* from = block_.get() + next_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', n));
        std::size_t take = newline != nullptr ? static_cast<std::size_t>(newline - from) : n;
        std::memcpy(buffer + stored, from, take);
        stored += take;
        next_ += take;
        if (newline != nullptr) {
            ++next_;
            lineEnd = true;
            break;
        }
    }
    // A line end right after the last place still ends this line: a line of exactly 160
    // characters is one line, and the next one is not an empty phantom.
    bool crStored = true; // the CR of a CR LF line end, if any, is the last stored character
    if (!lineEnd && !atEnd) {
        if (stored > 0 && buffer[stored - 1] == '\r' && peek(0) == '\n') {
            ++next_;
            lineEnd = true;
        } else if (peek(0) == '\n') {
            ++next_;
            lineEnd = true;
        } else if (peek(0) == '\r' && peek(1) == '\n') {
            next_ += 2;
            lineEnd = true;
            crStored = false;
        }
    }
    if (lineEnd && crStored && stored > 0 && buffer[stored - 1] == '\r') {
        --stored;
    }
    buffer[stored] = '\0';
    if (stored == 0 && atEnd) {
        return false;
    }
    // Two characters for every line end, whether the line has one or not: only a key.
    position_ += static_cast<std::uint32_t>(stored) + 2;
    return true;
}

bool FileSource::nextLine(char* buffer, int capacity, LineInfo& info) {
    info.position = position_;
    info.level = static_cast<std::uint8_t>(level & LEVEL_MASK);
    info.cut = false;
    return readRawLine(buffer, capacity);
}

bool FileSource::lineAt(char* buffer, int capacity, std::uint32_t position) {
    if (position != position_) {
        restartAt(position);
    }
    return readRawLine(buffer, capacity);
}

void FileSource::rewind() {
    restartAt(0);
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
