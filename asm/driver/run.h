// One assembly run: file naming and opening, the pass, listing, HEX file, banner and totals.
#pragma once

#include "asm/base/byte_io.h"
#include "asm/base/report_sink.h"
#include "asm/output/obj_code.h"

#include <string>
#include <vector>

namespace tasm {

enum RunStatus : int {
    RUN_CLEAN = 0,       // no error counted
    RUN_ERRORS = 1,      // errors counted; the listing is written, the HEX file left empty
    RUN_NOT_STARTED = 2, // refused name, unreadable source or outputs that cannot be created
};

void showBanner(ReportSink& report);

// The extension from the last dot of the file name, the dot included; empty when none.
std::string fileExtension(const std::string& path);
// The path with its last extension replaced, or the extension appended when there is none.
std::string changeExtension(const std::string& path, const std::string& extension);

RunStatus runAssembly(const std::string& sourceName, ReportSink& report);

// Where a run's listing and HEX file go: the files it made sure of, or memory.
class RunOutputs {
public:
    virtual ~RunOutputs() = default;
    virtual ByteSink& listing() = 0;
    virtual ByteSink& hex() = 0;
    // Ends each output; false when it could not be written.
    virtual bool finishListing() = 0;
    virtual bool finishHex() = 0;
    // Where the listing's lines go as data too; none when nobody wants them.
    virtual std::vector<ListedLine>* listedLines() { return nullptr; }
};

// What a run does once its source is open and its outputs ready (its report's header lines
// written): the pass, the listing, the HEX file and the totals.
RunStatus runPass(const std::string& sourceName, ByteSource& source, RunOutputs& outputs,
                  ReportSink& report);

} // namespace tasm
