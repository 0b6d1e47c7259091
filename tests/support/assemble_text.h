// Assembles a source held in a string, in memory, the way a run does.
#pragma once

#include "asm/base/report_sink.h"
#include "asm/output/obj_code.h"
#include "asm/source/program_pass.h"

#include <ostream>
#include <string>
#include <vector>

namespace tasm::testing {

struct Assembled {
    std::string listing;
    std::string hex; // empty when an error was counted
    ReportLines report;
    DiagnosticCounters counters;
    int lines = 0;
};

// The pass, wired as a run wires it.
inline void runPass(FileSource& file, ObjCode& code, DiagnosticCounters& counters) {
    ProgramPass pass;
    pass.assemble(file, code, counters);
}

inline Assembled assembleText(const std::string& source) {
    Assembled out;
    StringBytes input(source);
    FileSource file(input);
    ObjCode code;
    runPass(file, code, out.counters);
    out.lines = code.count();
    StringSink listing;
    code.writeListing(listing, out.report);
    out.listing = listing.text;
    if (out.counters.errorCount == 0) {
        StringSink hex;
        code.writeHex(hex);
        out.hex = hex.text;
    }
    return out;
}

// The bytes and the diagnostic of the last line of a source.
struct LastLine {
    std::vector<int> bytes;
    int diag = 0;
    bool operator==(const LastLine&) const = default;
};

inline LastLine assembleLastLine(const std::string& source) {
    DiagnosticCounters counters;
    StringBytes input(source);
    FileSource file(input);
    ObjCode code;
    runPass(file, code, counters);
    LastLine last;
    const ObjElm* e = nullptr;
    for (const ObjElm* element : code) {
        e = element;
    }
    if (e != nullptr) {
        for (int i = 0; i < e->length(); ++i) {
            last.bytes.push_back(e->byteAt(i));
        }
        last.diag = e->diag;
    }
    return last;
}

inline std::ostream& operator<<(std::ostream& out, const LastLine& l) {
    out << "{";
    for (int b : l.bytes) {
        out << std::hex << b << " ";
    }
    return out << "diag " << std::dec << l.diag << "}";
}

// Lines joined with CR LF, as the listing and HEX files hold them.
inline std::string crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace tasm::testing
