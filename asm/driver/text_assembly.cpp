#include "text_assembly.h"

#include "asm/base/diagnostics.h"
#include "asm/driver/likely_cause.h"
#include "asm/driver/vocabulary.h"
#include "asm/symbols/symbol_table.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace tasm {

namespace {

class CollectedReport : public ReportLines {
public:
    explicit CollectedReport(std::size_t most = SIZE_MAX, bool listing = true)
        : most_(most), listing_(listing) {}
    void faultyLine(int fileLine, std::uint8_t code, std::string_view text) override {
        if (diagnostics.size() == most_) {
            // Past the most kept: the line and its message leave the report again.
            lines.resize(lines.size() - 2);
            cut = cut.value_or(lines.size());
            ++more;
            return;
        }
        diagnostics.push_back({fileLine, isError(code), code, diagnosticNumber(code),
                               DiagnosticTable[code].text, likelyCause(text, code).value_or("")});
    }
    void symbolsDefined(const STable& table) override {
        for (int i = 0; i < table.bucketCount(); ++i) {
            for (const _String* e = table.bucket(i); e != nullptr; e = e->next) {
                if (!builtInWord(e->name())) {
                    const auto* symbol = static_cast<const SymbVal*>(e);
                    symbols.push_back({symbol->name(), symbol->value, symbol->kind});
                }
            }
        }
        std::sort(symbols.begin(), symbols.end(),
                  [](const ProgramSymbol& a, const ProgramSymbol& b) { return a.name < b.name; });
    }
    std::vector<LineDiagnostic> diagnostics;
    std::vector<ProgramSymbol> symbols;
    int more = 0;
    std::optional<std::size_t> cut; // where the report's faulty lines were cut short
    bool listing() const { return listing_; }

private:
    std::size_t most_;
    bool listing_;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bytes that go nowhere: the listing of a run that keeps none.
class NoBytes : public ByteSink {
public:
    using ByteSink::write;
    void write(const char*, std::size_t) override {}
};

// The outputs of a run in memory.
class MemoryOutputs : public RunOutputs {
public:
    MemoryOutputs(std::vector<ListedLine>* lines, bool listing)
        : lines_(lines), keepsListing_(listing) {}
    ByteSink& listing() override {
        return keepsListing_ ? static_cast<ByteSink&>(listing_) : noListing_;
    }
    ByteSink& hex() override { return hex_; }
    bool finishListing() override { return true; }
    bool finishHex() override { return true; }
    std::vector<ListedLine>* listedLines() override { return lines_; }
    StringSink listing_;
    StringSink hex_;

private:
    std::vector<ListedLine>* lines_;
    bool keepsListing_;
    NoBytes noListing_;
};

void takeReport(CollectedReport& report, TextAssembly& result) {
    if (report.cut) {
        report.lines.insert(report.lines.begin() + static_cast<std::ptrdiff_t>(*report.cut),
                            "     ... and " + std::to_string(report.more) +
                                (report.listing() ? " more faulty lines: the listing has every one"
                                                  : " more faulty lines"));
    }
    for (const std::string& line : report.lines) {
        result.report += line + "\n";
    }
    result.moreDiagnostics = report.more;
    result.diagnostics = std::move(report.diagnostics);
    result.symbols = std::move(report.symbols);
}

} // namespace

TextAssembly assembleInMemory(const std::string& name, const std::string& text,
                              const MemoryRun& run) {
    CollectedReport report(run.mostDiagnostics, run.listing);
    showBanner(report);
    report.addLine("     Source file: " + name);
    if (run.listing) {
        report.addLine("     Output file: " + changeExtension(name, ".hex"));
        report.addLine("     Listing file: " + changeExtension(name, ".lst"));
    }
    report.addLine("");
    report.addLine("");
    StringBytes source(text);
    TextAssembly result;
    MemoryOutputs outputs(run.withLines ? &result.lines : nullptr, run.listing);
    result.status = runPass(name, source, outputs, report);
    takeReport(report, result);
    result.hex = std::move(outputs.hex_.text);
    result.listing = std::move(outputs.listing_.text);
    return result;
}

TextAssembly assembleText(const std::string& folder, const std::string& name,
                          const std::string& text) {
    std::string source = folder + "/" + name;
    TextAssembly result;
    {
        std::ofstream out(source, std::ios::binary);
        out << text;
        if (!out) {
            result.report = "Error: Cant write a file: " + source + "\n";
            return result;
        }
    }
    CollectedReport report;
    result.status = runAssembly(source, report);
    takeReport(report, result);
    if (result.status != RUN_NOT_STARTED) {
        result.hex = contents(changeExtension(source, ".hex"));
        result.listing = contents(changeExtension(source, ".lst"));
    }
    return result;
}

} // namespace tasm
