#include "text_assembly.h"

#include "asm/base/diagnostics.h"
#include "asm/driver/likely_cause.h"

#include <fstream>
#include <sstream>

namespace tasm {

namespace {

class CollectedReport : public ReportLines {
public:
    void faultyLine(int fileLine, std::uint8_t code, std::string_view text) override {
        diagnostics.push_back({fileLine, isError(code), code, diagnosticNumber(code),
                               DiagnosticTable[code].text, likelyCause(text, code).value_or("")});
    }
    std::vector<LineDiagnostic> diagnostics;
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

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
    for (const std::string& line : report.lines) {
        result.report += line + "\n";
    }
    result.diagnostics = std::move(report.diagnostics);
    if (result.status != RUN_NOT_STARTED) {
        result.hex = contents(changeExtension(source, ".hex"));
        result.listing = contents(changeExtension(source, ".lst"));
    }
    return result;
}

} // namespace tasm
