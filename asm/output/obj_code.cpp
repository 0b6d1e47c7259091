#include "obj_code.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace tasm {

void ObjCode::add(ObjElm* element, const char* text) {
    if ((element->level & LEVEL_MASK) != 0) {
        expandedTexts_.push_back(text != nullptr ? text : "");
    }
}

void ObjCode::updateAll(UpdateContext& context) {
    for (ObjElm* e : deferred_) {
        e->update(context);
    }
}

void ObjCode::release() {
    elements_.clear();
    deferred_.clear();
    expandedTexts_.clear();
    pool.releaseAll();
}

namespace {

// Output is collected in memory and written in pieces of about FLUSH_SIZE bytes; a piece may
// run over by one line and what belongs to it.
class OutBuffer {
public:
    static constexpr std::size_t FLUSH_SIZE = 65536;

    explicit OutBuffer(ByteSink& sink) : sink_(sink), start_(new char[FLUSH_SIZE + SLACK]) {
        at = start_.get();
    }
    OutBuffer(const OutBuffer&) = delete;
    OutBuffer& operator=(const OutBuffer&) = delete;

    // Writes what is collected once it reaches the flush size, so that up to SLACK bytes
    // more fit behind the cursor.
    void lineDone() {
        if (at - start_.get() >= static_cast<std::ptrdiff_t>(FLUSH_SIZE)) {
            flush();
        }
    }
    void flush() {
        sink_.write(start_.get(), static_cast<std::size_t>(at - start_.get()));
        at = start_.get();
    }
    char* put(const char* text, std::size_t n) {
        std::memcpy(at, text, n);
        return at += n;
    }

    char* at;

private:
    // The most one line of the listing takes with its diagnostic and continuation lines.
    static constexpr std::size_t SLACK = 16384;
    ByteSink& sink_;
    std::unique_ptr<char[]> start_;
};

// A line counter kept as decimal digits: lines are counted one by one, so counting is
// cheaper than converting a number for every line.
struct LineCounter {
    char digits[12] = {'1'};
    int length = 1;

    void restart() {
        digits[0] = '1';
        length = 1;
    }
    void increment() {
        int i = length - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        if (i >= 0) {
            ++digits[i];
            return;
        }
        for (int j = length; j > 0; --j) {
            digits[j] = digits[j - 1];
        }
        digits[0] = '1';
        ++length;
    }
    // Right-aligned in width characters; a counter with more digits is written in full.
    char* put(char* at, int width) const {
        for (int pad = width - length; pad > 0; --pad) {
            *at++ = ' ';
        }
        for (int i = 0; i < length; ++i) {
            *at++ = digits[i];
        }
        return at;
    }
};

// The line-number field: the depth's marker, the counter, two blanks.
char* putLineNumber(char* at, int depth, const LineCounter& counter) {
    if (depth == 0) {
        at = counter.put(at, 6);
    } else if (depth == 1) {
        *at++ = '>';
        at = counter.put(at, 5);
    } else {
        *at++ = depth <= 9 ? static_cast<char>('0' + depth) : '*';
        *at++ = '>';
        at = counter.put(at, 4);
    }
    *at++ = ' ';
    *at++ = ' ';
    return at;
}

// One Intel HEX data record of 1 to 255 bytes.
void writeHexRecord(std::string& out, unsigned address, int count, const std::uint8_t* bytes) {
    char record[16 + 2 * 255];
    char* at = putHex(record, static_cast<unsigned>(count), 2);
    at = putHex(at, address, 4);
    *at++ = '0';
    *at++ = '0';
    unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF);
    for (int i = 0; i < count; ++i) {
        at = putHex(at, bytes[i], 2);
        sum += bytes[i];
    }
    at = putHex(at, (0x100 - (sum & 0xFF)) & 0xFF, 2);
    out += ':';
    out.append(record, static_cast<std::size_t>(at - record));
    out += "\r\n";
}

} // namespace

void ObjCode::writeListing(ByteSink& file, ReportSink& report, std::vector<ListedLine>* lines) {
    std::array<LineCounter, LEVEL_MASK + 1> counters{};
    int previousDepth = 0;
    if (source != nullptr) {
        source->rewind();
    }
    std::size_t nextExpanded = 0;
    OutBuffer out(file);
    int fileLine = 0; // of the student's file: the line listed, or the macro call expanded
    int nextFileLine = 1;
    for (const ObjElm* e : elements_) {
        int depth = e->level & LEVEL_MASK;
        if (depth > previousDepth) {
            counters[depth].restart();
        }
        char* lineStart = out.at;
        char* numberEnd = putLineNumber(out.at, depth, counters[depth]);
        out.at = e->listObject(numberEnd);
        std::string_view text;
        if (depth == 0) {
            fileLine = nextFileLine;
            // The assembler saw a file line up to a NUL in it, and so does the listing.
            text = source != nullptr ? source->nextListedLine() : std::string_view();
            text = text.substr(0, text.find('\0'));
            if (source == nullptr || source->lineEnded()) {
                ++nextFileLine;
            }
        } else {
            text = expandedTexts_[nextExpanded++];
        }
        char* lineEnd = out.put(text.data(), text.size());
        out.put("\r\n", 2);
        if (lines != nullptr) {
            ListedLine& line = lines->emplace_back();
            line.number.assign(lineStart, numberEnd - 2); // the two blanks after it left out
            line.depth = depth;
            line.fileLine = fileLine;
            line.hasAddress = e->listsAddress();
            line.address = e->address;
            for (int i = 0; i < e->length(); ++i) {
                line.bytes.push_back(e->byteAt(i));
            }
            line.text = text;
        }
        if (e->diag != 0) {
            std::string diagnostic;
            writeDiagnostic(e->diag, diagnostic);
            out.put(diagnostic.data(), diagnostic.size());
            report.addLine(std::string(lineStart, lineEnd));
            report.addLine(formatDiagnostic(e->diag));
            report.faultyLine(fileLine, e->diag, text);
        }
        for (int n = 1; 3 * n < e->length(); ++n) {
            out.at = e->listContinuation(out.at, n);
        }
        counters[depth].increment();
        previousDepth = depth;
        out.lineDone();
    }
    out.flush();
}

void ObjCode::writeHex(ByteSink& file) const {
    unsigned recordAddress = 0;
    int fill = 0;
    std::uint8_t buffer[16];
    std::string out;
    auto flushRecord = [&] {
        if (fill > 0) {
            writeHexRecord(out, recordAddress, fill, buffer);
        }
    };
    for (const ObjElm* e : elements_) {
        // Compared as plain integers: a sum that reached 10000h never equals an address.
        if (e->address != recordAddress + static_cast<unsigned>(fill)) {
            flushRecord();
            recordAddress = e->address;
            fill = 0;
        }
        int n = e->length();
        for (int b = 0; b < n; ++b) {
            buffer[fill++] = e->byteAt(b);
            if (fill == 16) {
                flushRecord();
                recordAddress = (recordAddress + 16) & 0xFFFF;
                fill = 0;
            }
        }
        if (out.size() > OutBuffer::FLUSH_SIZE) {
            file.write(out);
            out.clear();
        }
    }
    flushRecord();
    out += ":00000001FF\r\n";
    file.write(out);
}

} // namespace tasm
