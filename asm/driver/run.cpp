#include "run.h"

#include "asm/base/source.h"
#include "asm/driver/file_io.h"
#include "asm/output/obj_code.h"
#include "asm/source/program_pass.h"

namespace tasm {

namespace {

void addBlankAndLine(ReportSink& report, const std::string& text) {
    report.addLine("");
    report.addLine(text);
}

bool equalIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) {
            return false;
        }
    }
    return i == a.size() && b[i] == '\0';
}

std::size_t extensionStart(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::string::npos;
    }
    return dot;
}

} // namespace

std::string fileExtension(const std::string& path) {
    std::size_t dot = extensionStart(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string changeExtension(const std::string& path, const std::string& extension) {
    std::size_t dot = extensionStart(path);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

void showBanner(ReportSink& report) {
    report.addLine("");
    report.addLine("\t                      Tarnik v3");
    report.addLine("\t   ( 8051 assembler for the Tarnik trainer board )");
    report.addLine("");
    report.addLine("\tTarnikAsm (8051 Assembler)  -  Version 2.1");
    report.addLine("\tTarnik software team, 2002-2026");
    report.addLine("");
    report.addLine("");
}

namespace {

// The run's own files: the outputs were made sure of before the pass.
class FileOutputs : public RunOutputs {
public:
    FileOutputs(OutputFile& listing, OutputFile& hex) : listing_(listing), hex_(hex) {}
    ByteSink& listing() override { return listing_; }
    ByteSink& hex() override { return hex_; }
    bool finishListing() override { return listing_.finish(); }
    bool finishHex() override { return hex_.finish(); }

private:
    OutputFile& listing_;
    OutputFile& hex_;
};

} // namespace

RunStatus runAssembly(const std::string& sourceName, ReportSink& report) {
    showBanner(report);
    std::string hexName = changeExtension(sourceName, ".hex");
    std::string listingName = changeExtension(sourceName, ".lst");
    // The source must never be truncated by opening an output over it.
    std::string extension = fileExtension(sourceName);
    if (equalIgnoringCase(extension, ".hex") || equalIgnoringCase(extension, ".lst") ||
        sameFile(sourceName, hexName) || sameFile(sourceName, listingName)) {
        addBlankAndLine(report, "Error: Illegal source file name extension.");
        return RUN_NOT_STARTED;
    }

    report.addLine("     Source file: " + sourceName);
    SourceFile sourceFile;
    SourceFile::Opened opened = sourceFile.open(sourceName);
    if (opened != SourceFile::Opened::Yes) {
        addBlankAndLine(
            report, "Error: Cant open a file: " + sourceName +
                        (opened == SourceFile::Opened::NotRegular ? " (not a regular file)" : ""));
        return RUN_NOT_STARTED;
    }

    // Both outputs must be creatable before either is truncated: a run that cannot start
    // leaves every existing file as it was.
    report.addLine("     Output file: " + hexName);
    OutputFile hexFile(hexName);
    if (!hexFile.reserve()) {
        addBlankAndLine(report, "Error: Cant create a file: " + hexName);
        return RUN_NOT_STARTED;
    }
    report.addLine("     Listing file: " + listingName);
    OutputFile listingFile(listingName);
    if (!listingFile.reserve()) {
        hexFile.abandon();
        addBlankAndLine(report, "Error: Cant create a file: " + listingName);
        return RUN_NOT_STARTED;
    }
    addBlankAndLine(report, "");
    FileOutputs outputs(listingFile, hexFile);
    return runPass(sourceName, sourceFile, outputs, report);
}

RunStatus runPass(const std::string& sourceName, ByteSource& sourceBytes, RunOutputs& outputs,
                  ReportSink& report) {
    std::string hexName = changeExtension(sourceName, ".hex");
    std::string listingName = changeExtension(sourceName, ".lst");
    DiagnosticCounters counters;
    FileSource source(sourceBytes);
    ObjCode code;
    ProgramPass pass;
    pass.assemble(source, code, counters);
    report.symbolsDefined(pass.symbols());
    // A source that fails part-way is no program: the HEX file stays empty.
    auto readFailed = [&] {
        if (sourceBytes.error().empty()) {
            return false;
        }
        addBlankAndLine(report, "Error: Cant read a file: " + sourceName + " (" +
                                    sourceBytes.error() + ")");
        return true;
    };
    if (readFailed()) {
        return RUN_NOT_STARTED;
    }
    int lines = code.count();
    code.writeListing(outputs.listing(), report, outputs.listedLines());
    if (readFailed()) {
        return RUN_NOT_STARTED;
    }
    if (!outputs.finishListing()) {
        addBlankAndLine(report, "Error: Cant write a file: " + listingName);
        return RUN_NOT_STARTED;
    }
    if (counters.errorCount == 0) {
        code.writeHex(outputs.hex());
    }
    if (!outputs.finishHex()) {
        addBlankAndLine(report, "Error: Cant write a file: " + hexName);
        return RUN_NOT_STARTED;
    }

    addBlankAndLine(report, "");
    report.addLine("    Lines assembled: " + std::to_string(lines) +
                   "\t      Assemble Errors: " + std::to_string(counters.errorCount));
    report.addLine("\t\t\t\tWarnings: " + std::to_string(counters.warningCount));
    return counters.errorCount == 0 ? RUN_CLEAN : RUN_ERRORS;
}

} // namespace tasm
