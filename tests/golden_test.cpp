// Every fixtures/NAME.asm is assembled as a run does it; the listing, the HEX file and the
// report must equal NAME.lst, NAME.hex and NAME.report byte for byte.
// TARNIK_UPDATE_GOLDEN=1 writes the files anew (review them before committing).
#include "asm/driver/run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace tasm {
namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FIXTURE_DIR)) {
        if (entry.path().extension() == ".asm") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, ListingHexAndReport) {
    const std::string name = GetParam();
    fs::path fixtures(FIXTURE_DIR);
    fs::path work = fs::temp_directory_path() / ("tarnik-golden-" + name);
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(fixtures / (name + ".asm"), work / (name + ".asm"));

    ReportLines report;
    RunStatus status = runAssembly((work / (name + ".asm")).string(), report);
    std::string reportText;
    for (std::string line : report.lines) {
        // The run's own folder differs from machine to machine.
        for (std::size_t at; (at = line.find(work.string())) != std::string::npos;) {
            line.replace(at, work.string().size(), "<dir>");
        }
        reportText += line + "\n";
    }
    std::string listing = readFile(work / (name + ".lst"));
    std::string hex = readFile(work / (name + ".hex"));
    EXPECT_EQ(status == RUN_CLEAN, hex.size() > 0) << "HEX data only from a clean run";

    if (std::getenv("TARNIK_UPDATE_GOLDEN") != nullptr) {
        writeFile(fixtures / (name + ".lst"), listing);
        writeFile(fixtures / (name + ".hex"), hex);
        writeFile(fixtures / (name + ".report"), reportText);
    }
    EXPECT_EQ(listing, readFile(fixtures / (name + ".lst")));
    EXPECT_EQ(hex, readFile(fixtures / (name + ".hex")));
    EXPECT_EQ(reportText, readFile(fixtures / (name + ".report")));
    fs::remove_all(work);
}

// The file lines of the listing's numbered lines: a line longer than 160 characters is listed
// as several, all of them the same line of the file.
std::vector<int> fileLinesOfListedLines(const std::string& source) {
    std::vector<int> fileLines;
    std::size_t start = 0;
    for (int line = 1; start < source.size(); ++line) {
        std::size_t end = source.find('\n', start);
        std::size_t next = end == std::string::npos ? source.size() : end + 1;
        std::size_t length = (end == std::string::npos ? source.size() : end) - start;
        if (length > 0 && source[start + length - 1] == '\r') {
            --length;
        }
        for (std::size_t pieces = std::max<std::size_t>(1, (length + 159) / 160); pieces > 0;
             --pieces) {
            fileLines.push_back(line);
        }
        start = next;
    }
    return fileLines;
}

// What --diagnostics=gnu must print, worked out from the golden listing: each diagnostic line
// of it belongs to the listed line before it; a line of a macro expansion to the call.
std::string expectedGnuLines(const std::string& file, const std::string& listing,
                             const std::string& source) {
    std::vector<int> fileLines = fileLinesOfListedLines(source);
    std::istringstream in(listing);
    std::string expected;
    int fileLine = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind("***** ", 0) == 0) {
            bool error = line.compare(6, 7, "_ERROR ") == 0;
            std::size_t number = line.find_first_of("0123456789");
            std::size_t colon = line.find(" : ");
            std::string text = line.substr(colon + 3, line.size() - colon - 3 - 6);
            expected += file + ":" + std::to_string(fileLine) +
                        (error ? ": error: " : ": warning: ") + text + " [" +
                        line.substr(number, colon - number) + "]\n";
        } else if (line.size() >= 6 && line.compare(0, 6, "      ") != 0 &&
                   line.substr(0, 2).find('>') == std::string::npos) {
            fileLine = fileLines.at(static_cast<std::size_t>(std::stoi(line.substr(0, 6)) - 1));
        }
    }
    return expected;
}

TEST_P(Golden, GnuDiagnosticsPointAtTheStudentsLines) {
    const std::string name = GetParam();
    fs::path fixtures(FIXTURE_DIR);
    fs::path work = fs::temp_directory_path() / ("tarnik-gnu-" + name);
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(fixtures / (name + ".asm"), work / (name + ".asm"));
    std::string command = "cd " + work.string() + " && " + TARNIKASM + " --diagnostics=gnu " +
                          name + ".asm > report.txt 2> gnu.txt";
    ASSERT_NE(std::system(command.c_str()), -1);
    // A note may follow a diagnostic, at its line; apart from them the lines are the listing's.
    std::istringstream gnu(readFile(work / "gnu.txt"));
    std::string diagnostics;
    std::string previous;
    for (std::string line; std::getline(gnu, line);) {
        std::size_t note = line.find(": note: ");
        if (note == std::string::npos) {
            diagnostics += line + "\n";
            previous = line;
        } else {
            EXPECT_EQ(previous.substr(0, note + 2), line.substr(0, note + 2)) << line;
        }
    }
    EXPECT_EQ(diagnostics, expectedGnuLines(name + ".asm", readFile(fixtures / (name + ".lst")),
                                            readFile(fixtures / (name + ".asm"))));
    fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, ::testing::ValuesIn(fixtureNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tasm
