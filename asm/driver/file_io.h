// The files of a run, on the system's own calls: the source read in blocks and again for the
// listing, and the two outputs, made sure of before either is changed and checked as they
// are written.
#pragma once

#include "asm/base/byte_io.h"

#include <string>

namespace tasm {

class SourceFile : public ByteSource {
public:
    enum class Opened { Yes, Missing, NotRegular };
    ~SourceFile() override;
    // Only a regular file: a device never ends, and a pipe cannot be read a second time.
    Opened open(const std::string& path);
    std::size_t read(char* to, std::size_t n) override;
    void seek(std::uint64_t offset) override;

private:
    int fd_ = -1;
};

class OutputFile : public ByteSink {
public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    ~OutputFile() override;
    using ByteSink::write;

    // Opens the file for writing without truncating it, creating it when there is none;
    // false when it cannot be written.
    bool reserve();
    // Takes back a file that reserve() created.
    void abandon();
    // Writes from the start of the file over what it held: a file that is already there
    // is not emptied first, which would make the file system write it out at once on close.
    void write(const char* data, std::size_t n) override;
    // Ends the file after what was written (so does destroying it unfinished); empties it
    // when a write failed, and answers false then.
    bool finish();
    // Why writing failed, as the system tells it; empty while it did not.
    const std::string& error() const { return error_; }

private:
    void cutAtWritten();

    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    std::size_t written_ = 0;
    std::string error_;
};

// Whether two paths name the same file.
bool sameFile(const std::string& a, const std::string& b);

} // namespace tasm
