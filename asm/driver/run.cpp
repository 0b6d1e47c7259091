#include "run.h"

#include "asm/isa51/processor.h"
#include "asm/output/obj_code.h"
#include "asm/source/assembler.h"
#include "asm/source/source.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace tasm {

namespace {

// Room for the predefined names; the table grows with the program's own.
constexpr int SYMBOL_BUCKETS = 128;
constexpr int MNEMONIC_BUCKETS = 29;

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

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::size_t extensionStart(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::string::npos;
    }
    return dot;
}

// An output file that is made sure of before anything is truncated. A file that this run
// created and then gave up is removed again.
class OutputFile {
public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    bool reserve() {
        int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created_ = true;
        } else if (errno == EEXIST) {
            fd = ::open(name_.c_str(), O_WRONLY | O_CLOEXEC);
        }
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        return true;
    }
    void abandon() {
        if (created_) {
            ::unlink(name_.c_str());
        }
    }

private:
    std::string name_;
    bool created_ = false;
};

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
    std::ifstream sourceStream;
    std::error_code error;
    auto type = std::filesystem::status(sourceName, error).type();
    if (type == std::filesystem::file_type::regular) {
        sourceStream.open(sourceName, std::ios::binary);
    }
    if (!sourceStream.is_open()) {
        // A device or a pipe never ends or cannot be read twice, and the listing reads the
        // source again.
        bool special = type != std::filesystem::file_type::regular &&
                       type != std::filesystem::file_type::not_found &&
                       type != std::filesystem::file_type::directory &&
                       type != std::filesystem::file_type::none;
        addBlankAndLine(report, "Error: Cant open a file: " + sourceName +
                                    (special ? " (not a regular file)" : ""));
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
    std::ofstream hexStream(hexName, std::ios::binary | std::ios::trunc);
    std::ofstream listingStream(listingName, std::ios::binary | std::ios::trunc);
    if (!hexStream.is_open() || !listingStream.is_open()) {
        addBlankAndLine(report, "Error: Cant create a file: " +
                                    (hexStream.is_open() ? listingName : hexName));
        return RUN_NOT_STARTED;
    }
    addBlankAndLine(report, "");

    DiagnosticCounters counters;
    FileSource source(sourceStream);
    Table symbols(SYMBOL_BUCKETS, Spread::Wide);
    Proc_Tarnik instructionSet(MNEMONIC_BUCKETS);
    ObjCode code;
    {
        Assembler assembler(instructionSet, symbols, code, counters);
        assembler.assembleSource(source);
    }
    // A source that fails part-way is no program: the HEX file stays empty.
    auto readFailed = [&] {
        if (source.readError().empty()) {
            return false;
        }
        addBlankAndLine(report,
                        "Error: Cant read a file: " + sourceName + " (" + source.readError() + ")");
        return true;
    };
    if (readFailed()) {
        return RUN_NOT_STARTED;
    }
    int lines = code.count();
    code.writeListing(listingStream, report);
    listingStream.flush();
    if (readFailed()) {
        return RUN_NOT_STARTED;
    }
    if (!listingStream.good()) {
        addBlankAndLine(report, "Error: Cant write a file: " + listingName);
        return RUN_NOT_STARTED;
    }
    if (counters.errorCount == 0) {
        code.writeHex(hexStream);
        hexStream.flush();
        if (!hexStream.good()) {
            hexStream.close();
            // What did go out is no HEX file; an empty one is what a failed run leaves.
            std::filesystem::resize_file(hexName, 0, error);
            addBlankAndLine(report, "Error: Cant write a file: " + hexName);
            return RUN_NOT_STARTED;
        }
    }

    addBlankAndLine(report, "");
    report.addLine("    Lines assembled: " + std::to_string(lines) +
                   "\t      Assemble Errors: " + std::to_string(counters.errorCount));
    report.addLine("\t\t\t\tWarnings: " + std::to_string(counters.warningCount));
    return counters.errorCount == 0 ? RUN_CLEAN : RUN_ERRORS;
}

} // namespace tasm
