// Where a run's report goes: the command line prints it, the window appends it to its memo.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tasm {

class STable;

class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void addLine(const std::string& text) = 0;
    virtual void appendToLastLine(const std::string& text) = 0;
    // Follows the two report lines of a faulty line: its line in the student's file (for a
    // line of a macro expansion, the line of the call), its diagnostic code and its text.
    virtual void faultyLine(int /*fileLine*/, std::uint8_t /*code*/, std::string_view /*text*/) {}
    // After the pass: the names the program defined, the predefined ones among them.
    virtual void symbolsDefined(const STable& /*symbols*/) {}
};

// Keeps the report as lines; used by tests and by the command line.
class ReportLines : public ReportSink {
public:
    void addLine(const std::string& text) override { lines.push_back(text); }
    void appendToLastLine(const std::string& text) override {
        if (lines.empty()) {
            lines.emplace_back();
        }
        lines.back() += text;
    }
    std::vector<std::string> lines;
};

} // namespace tasm
