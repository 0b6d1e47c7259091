// A source given as text, assembled as a run does it in a folder of the caller's, with what the
// run leaves: the HEX file, the listing, the report and each diagnostic with its line. The page
// assembles so, in the browser's memory.
#pragma once

#include "asm/driver/run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tasm {

struct LineDiagnostic {
    int line = 0;        // in the student's file (for a macro expansion, the line of the call)
    bool error = false;  // else a warning
    int code = 0;        // the diagnostic code
    int number = 0;      // the number the report shows
    std::string message; // "ILLEGAL MNEMONIC"
    std::string note;    // the likely cause, when it is plain; empty otherwise
};

struct ProgramSymbol {
    std::string name;
    int value = 0;
    int kind = 0; // the SymKind bits: K_ADDR a label, K_BIT a bit, K_REG a register, ...
};

struct TextAssembly {
    RunStatus status = RUN_NOT_STARTED;
    std::string hex;
    std::string listing;
    std::string report; // the report's lines, each ending in a line break
    std::vector<LineDiagnostic> diagnostics;
    int moreDiagnostics = 0;            // faulty lines past the most kept, in the listing only
    std::vector<ProgramSymbol> symbols; // the program's own names, by name
    std::vector<ListedLine> lines;      // the listing's lines as data, when asked for
};

// Writes the text as folder/name (a source name ending in .asm, say), assembles it, and reads
// back what the run wrote beside it.
TextAssembly assembleText(const std::string& folder, const std::string& name,
                          const std::string& text);
struct MemoryRun {
    bool withLines = false; // the listing's lines as data too
    // The faulty lines the report and the diagnostics keep; the listing keeps every one, and
    // the report says how many more there are.
    std::size_t mostDiagnostics = SIZE_MAX;
    // Whether the listing is kept (and the report names the files a run would write); a check
    // that only runs the program keeps none, however long the source.
    bool listing = true;
};

// The same run in memory: no file is read or written; the report names the files as a run
// beside name would write them.
TextAssembly assembleInMemory(const std::string& name, const std::string& text,
                              const MemoryRun& run = {});

} // namespace tasm
