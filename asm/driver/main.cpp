// tarnikasm: assembles one 8051 source into name.hex and name.lst and prints the report. A
// small program of its own: the report window is another program, tarnikasm-window, that
// --gui hands over to, so that a command-line run loads nothing of Qt.
#include "asm/base/diagnostics.h"
#include "asm/driver/command_line.h"
#include "asm/driver/likely_cause.h"
#include "asm/driver/run.h"
#include "common/display.h"
#include "common/guarded_main.h"
#include "common/program_files.h"
#include "common/version.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Prints each report line once it is complete; the last line may still grow. With
// --diagnostics=gnu, each diagnostic also goes to standard error as editors read it.
// A report of many faulty lines is many lines: they go out in blocks of BLOCK bytes, not a write
// each (under node every write is a call out of the WebAssembly, and its stdio writes each line
// unbuffered, whatever setvbuf asks).
class PrintedReport : public tasm::ReportSink {
public:
    static constexpr std::size_t BLOCK = 1 << 16;
    // file: the source as the command line names it; none for no GNU lines.
    explicit PrintedReport(const char* gnuFile) : gnuFile_(gnuFile) {}
    ~PrintedReport() override {
        flush();
        put(stdout, out_, 0);
        put(stderr, err_, 0);
    }
    void addLine(const std::string& text) override {
        flush();
        line_ = text;
        pending_ = true;
    }
    void appendToLastLine(const std::string& text) override {
        line_ += text;
        pending_ = true;
    }
    void faultyLine(int fileLine, std::uint8_t code, std::string_view text) override {
        if (gnuFile_ != nullptr) {
            std::string line = tasm::formatGnuDiagnostic(gnuFile_, fileLine, code) + "\n";
            if (std::optional<std::string> note = tasm::likelyCause(text, code)) {
                line += std::string(gnuFile_) + ":" + std::to_string(fileLine) +
                        ": note: " + *note + "\n";
            }
            err_ += line;
            put(stderr, err_, BLOCK);
        }
    }
    void flush() {
        if (pending_) {
            out_ += line_;
            out_ += '\n';
            put(stdout, out_, BLOCK);
            pending_ = false;
        }
    }

private:
    // Writes what is kept once it reaches the size.
    static void put(std::FILE* to, std::string& kept, std::size_t size) {
        if (!kept.empty() && kept.size() >= size) {
            std::fwrite(kept.data(), 1, kept.size(), to);
            std::fflush(to);
            kept.clear();
        }
    }

    const char* gnuFile_;
    std::string line_;
    std::string out_;
    std::string err_;
    bool pending_ = false;
};

int runProgram(int argc, char** argv) {
    tasm::CommandLine c = tasm::readCommandLine(argc, argv);
    switch (c.action) {
    case tasm::CommandLine::Action::Help: std::fputs(tasm::USAGE, stdout); return 0;
    case tasm::CommandLine::Action::Version:
        std::printf("tarnikasm (Tarnik) %s\nTarnikAsm (8051 Assembler) - Version 2.1\n",
                    tarnik_common::VERSION);
        return 0;
    case tasm::CommandLine::Action::Refused:
        std::fprintf(stderr, "tarnikasm: unknown option %s\n%s", c.refused, tasm::USAGE);
        return tasm::RUN_NOT_STARTED;
    case tasm::CommandLine::Action::Assemble: break;
    }
    if (c.gui) {
        std::string problem = tarnik_common::displayProblem();
        if (!problem.empty()) {
            std::fprintf(stderr,
                         "tarnikasm: %s: the report window needs one; without --gui the report "
                         "comes on the command line\n",
                         problem.c_str());
            return tasm::RUN_NOT_STARTED;
        }
        problem = tarnik_common::handOver("tarnikasm-window", argv);
        std::fprintf(stderr, "tarnikasm: cannot show the report window: %s\n", problem.c_str());
        return tasm::RUN_NOT_STARTED;
    }
    if (c.file == nullptr) {
        std::fputs(tasm::USAGE, stderr);
        return tasm::RUN_NOT_STARTED;
    }
    PrintedReport report(c.gnuDiagnostics ? c.file : nullptr);
    return tasm::runAssembly(c.file, report);
}

} // namespace

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnikasm", [&] { return runProgram(argc, argv); });
}
