// Fuzz target: a source in memory through the pass, the listing and the HEX writer. Every
// HEX file written must be well formed: records with true counts and check bytes, and the
// end record last.
#include "asm/output/obj_code.h"
#include "asm/source/program_pass.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class NoReport : public tasm::ReportSink {
public:
    void addLine(const std::string&) override {}
    void appendToLastLine(const std::string&) override {}
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    std::abort(); // the writer uses upper-case digits only
}

void checkHexFile(const std::string& hex) {
    std::size_t at = 0;
    bool ended = false;
    while (at < hex.size()) {
        std::size_t end = hex.find("\r\n", at);
        if (end == std::string::npos || ended || hex[at] != ':') {
            std::abort();
        }
        std::string record = hex.substr(at + 1, end - at - 1);
        if (record.size() < 10 || record.size() % 2 != 0) {
            std::abort();
        }
        unsigned sum = 0;
        for (std::size_t i = 0; i < record.size(); i += 2) {
            sum += static_cast<unsigned>(hexValue(record[i]) * 16 + hexValue(record[i + 1]));
        }
        unsigned count = static_cast<unsigned>(hexValue(record[0]) * 16 + hexValue(record[1]));
        if ((sum & 0xFF) != 0 || record.size() != 10 + 2 * count) {
            std::abort();
        }
        ended = record == "00000001FF";
        at = end + 2;
    }
    if (!ended) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tasm::StringBytes input(std::string(reinterpret_cast<const char*>(data), size));
    tasm::FileSource file(input);
    tasm::DiagnosticCounters counters;
    tasm::ObjCode code;
    tasm::ProgramPass pass;
    pass.assemble(file, code, counters);
    tasm::StringSink listing;
    NoReport report;
    code.writeListing(listing, report);
    if (counters.errorCount == 0) {
        tasm::StringSink hex;
        code.writeHex(hex);
        checkHexFile(hex.text);
    }
    return 0;
}
