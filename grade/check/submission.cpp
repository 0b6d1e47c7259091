#include "submission.h"

#include "asm/driver/text_assembly.h"
#include "asm/symbols/symbol_table.h"
#include "board/core51/hex_image.h"
#include "common/text_encoding.h"
#include "common/texts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
// The faulty lines a report keeps of one submission; the rest are counted.
constexpr std::size_t MOST_DIAGNOSTICS = 20;

// A symbolic link is followed only within the submission's own folder: one to /etc/passwd
// must not be read and quoted in the class's reports.
std::string linkProblem(const fs::path& source, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_symlink(source, ec)) {
        return "";
    }
    fs::path target = fs::canonical(source, ec);
    fs::path home = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
    if (!ec) {
        auto [end, rest] = std::mismatch(home.begin(), home.end(), target.begin(), target.end());
        if (end == home.end()) {
            return "";
        }
    }
    return tarnik::say("a symbolic link to a file outside its folder: not read");
}

// Two submissions of the same name (g1/ola.asm and g2/ola.asm, or everyone's */main.asm) are
// named by as much of their paths as tells them apart: g1/ola, g2/ola.
void nameApart(std::vector<Submission>& submissions, const std::vector<std::string>& paths) {
    std::vector<std::vector<std::string>> parts(submissions.size());
    for (std::size_t i = 0; i < submissions.size(); ++i) {
        fs::path p = fs::path(paths[i]).lexically_normal();
        if (!p.has_filename()) {
            p = p.parent_path();
        }
        if (!fs::is_directory(p)) {
            p.replace_extension();
        }
        for (const fs::path& part : p) {
            parts[i].push_back(tarnik_common::asUtf8(part.string()));
        }
    }
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < submissions.size(); ++i) {
        byName[submissions[i].student].push_back(i);
    }
    for (const auto& [name, group] : byName) {
        for (std::size_t k = 2; group.size() > 1; ++k) {
            std::set<std::string> seen;
            bool apart = true;
            std::vector<std::string> named;
            for (std::size_t i : group) {
                const std::vector<std::string>& p = parts[i];
                std::string n;
                for (std::size_t j = p.size() > k ? p.size() - k : 0; j < p.size(); ++j) {
                    n += (n.empty() || n.back() == '/' ? "" : "/") + p[j];
                }
                named.push_back(n);
                apart = seen.insert(n).second && apart;
            }
            bool whole = std::all_of(group.begin(), group.end(),
                                     [&parts, k](std::size_t i) { return parts[i].size() <= k; });
            if (apart || whole) {
                for (std::size_t g = 0; g < group.size(); ++g) {
                    submissions[group[g]].student = named[g];
                }
                break;
            }
        }
    }
}

// Everything a test gets when the submission cannot run: the same reason.
void failEveryTest(const Exercise& exercise, SubmissionResult& result, const std::string& why) {
    for (const ExerciseTest& t : exercise.tests) {
        TestResult none;
        none.name = t.name;
        none.points = t.points;
        none.failure = why;
        result.tests.push_back(std::move(none));
    }
}

} // namespace

std::vector<Submission> findSubmissions(const std::vector<std::string>& paths) {
    std::vector<Submission> out;
    for (const std::string& raw : paths) {
        fs::path p(raw);
        std::error_code ec;
        Submission s;
        s.path = raw;
        if (fs::is_directory(p, ec)) {
            s.student = tarnik_common::asUtf8(
                p.filename().empty() ? p.parent_path().filename().string() : p.filename().string());
            std::vector<fs::path> sources;
            for (const auto& entry : fs::directory_iterator(p, ec)) {
                if (entry.is_regular_file(ec) && isSource(entry.path())) {
                    sources.push_back(entry.path());
                }
            }
            if (sources.size() == 1) {
                s.path = sources[0].string();
                s.problem = linkProblem(sources[0], p);
            } else {
                s.problem = sources.empty()
                                ? tarnik::say("the folder holds no .asm file")
                                : tarnik::say("the folder holds more than one .asm file");
            }
        } else {
            s.student = tarnik_common::asUtf8(p.stem().string());
            if (!fs::is_regular_file(p, ec)) {
                s.problem = tarnik::say("no such file");
            } else if (!isSource(p)) {
                s.problem = tarnik::say("not a source (.asm)");
            } else {
                s.problem = linkProblem(p, p.parent_path());
            }
        }
        out.push_back(std::move(s));
    }
    nameApart(out, paths);
    return out;
}

SubmissionResult checkSource(const Exercise& exercise, const board::Eprom& eprom,
                             const std::string& student, const std::string& name,
                             const std::string& text) {
    SubmissionResult result;
    result.student = student;
    tasm::MemoryRun run;
    run.mostDiagnostics = MOST_DIAGNOSTICS;
    run.listing = false;
    tasm::TextAssembly a = tasm::assembleInMemory(name, text, run);
    result.assembled = a.status == tasm::RUN_CLEAN;
    if (!result.assembled) {
        result.report = tarnik_common::asUtf8(a.report);
        failEveryTest(exercise, result, tarnik::say("the program has assembly errors"));
        return result;
    }
    auto program = std::make_unique<Program>();
    program->image.fill(0xFF);
    core51::loadHexText(a.hex, program->image, &program->first, &program->last);
    if (program->first <= program->last && program->last >= board::MONITOR_PAGE) {
        std::string last = tarnik::hex4(program->last);
        result.problem = program->last >= 0x8000
                             ? tarnik::say("not loaded: the program reaches %1H, where the "
                                           "monitor's EPROM is (8000H-FFFFH)",
                                           {last})
                             : tarnik::say("not loaded: the program reaches %1H, in the monitor's "
                                           "own RAM (7F00H-7FFFH)",
                                           {last});
        failEveryTest(exercise, result, result.problem);
        return result;
    }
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
        result.problem = ec || !in ? tarnik::say("cannot be read")
                                   : tarnik::say("larger than any exercise (over 4 MB)");
        return result;
    }
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    std::string problem;
    if (text.find_first_not_of(" \t\r\n\x1A") == std::string::npos) {
        problem = tarnik::say("empty submission");
    } else if (text.find('\0') != std::string::npos) {
        problem = tarnik::say("not a text file");
    }
    if (!problem.empty()) {
        SubmissionResult result;
        result.student = submission.student;
        result.problem = problem;
        return result;
    }
    return checkSource(exercise, eprom, submission.student, submission.path, text);
}

} // namespace grade
