#include "submission.h"

#include "asm/driver/text_assembly.h"
#include "asm/symbols/symbol_table.h"
#include "board/core51/hex_image.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace grade {

namespace {

bool isSource(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".asm" || ext == ".a51";
}

// The largest source a student hands in; anything longer is no exercise.
constexpr std::uintmax_t LARGEST_SOURCE = 4 * 1024 * 1024;

} // namespace

std::vector<Submission> findSubmissions(const std::vector<std::string>& paths) {
    std::vector<Submission> out;
    for (const std::string& raw : paths) {
        fs::path p(raw);
        std::error_code ec;
        Submission s;
        s.path = raw;
        if (fs::is_directory(p, ec)) {
            s.student =
                p.filename().empty() ? p.parent_path().filename().string() : p.filename().string();
            std::vector<fs::path> sources;
            for (const auto& entry : fs::directory_iterator(p, ec)) {
                if (entry.is_regular_file(ec) && isSource(entry.path())) {
                    sources.push_back(entry.path());
                }
            }
            if (sources.size() == 1) {
                s.path = sources[0].string();
            } else {
                s.problem = sources.empty() ? "the folder holds no .asm file"
                                            : "the folder holds more than one .asm file";
            }
        } else {
            s.student = p.stem().string();
            if (!fs::is_regular_file(p, ec)) {
                s.problem = "no such file";
            } else if (!isSource(p)) {
                s.problem = "not a source (.asm)";
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

SubmissionResult checkSource(const Exercise& exercise, const board::Eprom& eprom,
                             const std::string& student, const std::string& name,
                             const std::string& text) {
    SubmissionResult result;
    result.student = student;
    tasm::TextAssembly a = tasm::assembleInMemory(name, text);
    result.assembled = a.status == tasm::RUN_CLEAN;
    if (!result.assembled) {
        result.report = a.report;
        for (const ExerciseTest& t : exercise.tests) {
            TestResult none;
            none.name = t.name;
            none.points = t.points;
            none.failure = "the program has assembly errors";
            result.tests.push_back(std::move(none));
        }
        return result;
    }
    auto program = std::make_unique<Program>();
    program->image.fill(0xFF);
    core51::loadHexText(a.hex, program->image, &program->first, &program->last);
    for (const tasm::ProgramSymbol& s : a.symbols) {
        if ((s.kind & tasm::K_ADDR) != 0) {
            program->labels[s.name] = static_cast<std::uint16_t>(s.value);
        }
    }
    for (const ExerciseTest& t : exercise.tests) {
        result.tests.push_back(runTest(eprom, *program, t));
        result.earned += result.tests.back().earned;
    }
    return result;
}

SubmissionResult checkSubmission(const Exercise& exercise, const board::Eprom& eprom,
                                 const Submission& submission) {
    if (!submission.problem.empty()) {
        SubmissionResult result;
        result.student = submission.student;
        result.problem = submission.problem;
        return result;
    }
    std::error_code ec;
    std::uintmax_t size = fs::file_size(submission.path, ec);
    std::ifstream in(submission.path, std::ios::binary);
    if (ec || !in || size > LARGEST_SOURCE) {
        SubmissionResult result;
        result.student = submission.student;
        result.problem = ec || !in ? "cannot be read" : "larger than any exercise (over 4 MB)";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return checkSource(exercise, eprom, submission.student, submission.path, text.str());
}

} // namespace grade
