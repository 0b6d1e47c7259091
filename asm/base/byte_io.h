// Where the assembler's bytes come from and go to: the source file and the two output files,
// or, for tests and fuzzers, strings. No streams: a run stays free of their start-up cost.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace tasm {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to n bytes into to; 0 at the end, or after a failure (error() then says why).
    virtual std::size_t read(char* to, std::size_t n) = 0;
    // Reading goes on from the offset.
    virtual void seek(std::uint64_t offset) = 0;
    // Why a read failed, as the system tells it; empty while none did.
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(const char* data, std::size_t n) = 0;
    void write(const std::string& text) { write(text.data(), text.size()); }
};

class StringBytes : public ByteSource {
public:
    explicit StringBytes(std::string text) : text_(std::move(text)) {}
    std::size_t read(char* to, std::size_t n) override {
        std::size_t take = std::min(n, text_.size() - std::min(at_, text_.size()));
        std::memcpy(to, text_.data() + at_, take);
        at_ += take;
        return take;
    }
    void seek(std::uint64_t offset) override { at_ = static_cast<std::size_t>(offset); }

private:
    std::string text_;
    std::size_t at_ = 0;
};

class StringSink : public ByteSink {
public:
    using ByteSink::write;
    void write(const char* data, std::size_t n) override { text.append(data, n); }
    std::string text;
};

} // namespace tasm
