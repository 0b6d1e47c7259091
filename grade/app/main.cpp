// tarnik-grade: runs students' programs through an exercise's tests on the simulated board and
// says how each did, for a teacher's class or a student's own check.
#include "common/guarded_main.h"
#include "common/texts.h"
#include "common/version.h"
#include "grade/check/grader.h"
#include "grade/check/similarity.h"
#include "grade/exercise/explanation.h"
#include "grade/exercise/handout.h"
#include "grade/report/report_text.h"
#include "grade/report/reports.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

std::string usage() {
    return tarnik::say(
        "Usage: tarnik-grade EXERCISE.toml [-j N] [--csv FILE] [--junit FILE] [--html FILE]\n"
        "                    [--feedback DIR] [--similar] [--force] [--strict] [--lang en|pl]\n"
        "                    [--] SUBMISSION...\n"
        "       tarnik-grade --explain EXERCISE.toml\n"
        "       tarnik-grade --check-exercise EXERCISE.toml\n"
        "       tarnik-grade --public EXERCISE.toml > STUDENTS.toml\n"
        "\n"
        "Runs each submission through the exercise's tests on the simulated Tarnik board, in the\n"
        "board's own time, and says how each did. A submission is a .asm file (the student is its\n"
        "name) or a folder holding one (the folder's name); it is assembled in memory, nothing of\n"
        "the student's is written. With one submission: each test, passed or not, and what\n"
        "differed. docs/exercises.md tells how to write an exercise.\n"
        "\n"
        "  -j N           runs N submissions at once (default: one for each core)\n"
        "  --csv FILE     student, each test's points and the total, a line each\n"
        "  --junit FILE   a test case for each student and test, as CI tools read them\n"
        "  --html FILE    one page: the table, and each failing test with its difference\n"
        "  --feedback DIR one page for each student, with their own tests only, to hand back\n"
        "  --similar      lists the submissions that are alike once labels, comments and layout\n"
        "                 are set aside, with the lines that match: a hint to look closer\n"
        "  --force        overwrites an output file that is no report of tarnik-grade's\n"
        "  --strict       exit status 1 when a submission did not earn every point (for CI)\n"
        "  --             what follows is a submission, whatever its name (-anna.asm)\n"
        "  --explain      the exercise's task and what each test gives the board and expects\n"
        "  --check-exercise  the exercise's warnings, and its reference solutions (solutions =\n"
        "                 [...]) run through it: each must get every point\n"
        "  --public       the exercise without its hidden tests (hidden = true), to hand out\n"
        "  --lang L       the language of the messages and reports: en or pl (default: the\n"
        "                 locale's)\n"
        "  --help         show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Exit status: 0 when the submissions were checked (whatever their points; with --strict,\n"
        "1 when one did not earn every point), 2 for a bad\n"
        "exercise file (or one its own solution fails), no submission, or an output that cannot\n"
        "or must not be written.\n");
}

// An exercise file is a few kilobytes of TOML.
constexpr std::uintmax_t LARGEST_EXERCISE = 1024 * 1024;

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cerr << "tarnik-grade: "
                  << tarnik::say("cannot write %1: %2", {path, std::strerror(errno)}) << "\n";
        return false;
    }
    return true;
}

// The exercise's text; empty, with why it is refused, for what is no regular file of sane
// size (a FIFO would hold the grader up, /dev/zero would fill the memory).
std::string readExercise(const std::string& path, std::string& text) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        return tarnik::say("cannot read %1: no such file", {path});
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::filesystem::is_directory(status)
                   ? tarnik::say("%1 is no exercise file but a folder: an exercise is a .toml file",
                                 {path})
                   : tarnik::say("%1 is no exercise file: an exercise is a .toml file", {path});
    }
    if (std::filesystem::file_size(path, ec) > LARGEST_EXERCISE) {
        return tarnik::say("%1 is larger than any exercise (over 1 MB)", {path});
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in) {
        return tarnik::say("cannot read %1: %2", {path, std::strerror(errno)});
    }
    text = all.str();
    return "";
}

// The exercise read and parsed; none, with why told on stderr, for one that cannot be. read,
// when given, receives the file's text.
std::optional<grade::Exercise> loadExercise(const std::string& path, std::string* read = nullptr) {
    std::string own;
    std::string& text = read != nullptr ? *read : own;
    if (std::string problem = readExercise(path, text); !problem.empty()) {
        std::cerr << "tarnik-grade: " << problem << "\n";
        return std::nullopt;
    }
    grade::ParsedExercise parsed = grade::parseExercise(text, path);
    if (!parsed.exercise) {
        std::cerr << parsed.error << "\n";
    }
    for (const std::string& warning : parsed.warnings) {
        std::cerr << grade::terminalText(warning) << "\n";
    }
    return parsed.exercise;
}

// Whether the file looks like one this program writes: the start of its CSV, JUnit or HTML.
bool writtenByUs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string start(512, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start.rfind("student,status,", 0) == 0 ||
           start.find(grade::GENERATOR_MARK) != std::string::npos;
}

// Why an output must not go to the path: it is a submission, or a file this program did not
// write (unless forced). Empty when it may.
std::string outputProblem(const std::string& path, const std::vector<grade::Submission>& sources,
                          bool force) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return "";
    }
    for (const grade::Submission& s : sources) {
        if (std::filesystem::equivalent(path, s.path, ec)) {
            return tarnik::say("%1 is a submission: not overwritten", {path});
        }
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        return tarnik::say("%1 is no file: not overwritten", {path});
    }
    if (!force && !writtenByUs(path)) {
        return tarnik::say("%1 exists and is no report of tarnik-grade: not overwritten (--force "
                           "overwrites it)",
                           {path});
    }
    return "";
}

// One page for each student in the folder: their row and their failing tests, to hand back.
bool writeFeedback(const std::string& folder, const grade::Exercise& exercise,
                   const std::vector<grade::SubmissionResult>& results, bool force) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "tarnik-grade: "
                  << tarnik::say("cannot make the folder %1", {grade::terminalText(folder)})
                  << "\n";
        return false;
    }
    std::set<std::string> taken;
    for (const grade::SubmissionResult& r : results) {
        std::string name = grade::fileNameFor(r.student);
        std::string unique = name;
        for (int n = 2; !taken.insert(unique).second; ++n) {
            unique = name + "-" + std::to_string(n);
        }
        std::string path = (std::filesystem::path(folder) / (unique + ".html")).string();
        std::string problem = outputProblem(path, {}, force);
        if (!problem.empty()) {
            std::cerr << "tarnik-grade: " << grade::terminalText(problem) << "\n";
            return false;
        }
        if (!writeFile(path, grade::htmlReport(exercise, {r}))) {
            return false;
        }
    }
    return true;
}

// The pairs of submissions that are alike, for the teacher to look at.
void printSimilar(const std::vector<grade::Submission>& submissions,
                  const std::vector<grade::SubmissionResult>& results) {
    std::vector<grade::SimilarSource> sources;
    for (std::size_t i = 0; i < submissions.size(); ++i) {
        if (!results[i].problem.empty()) {
            continue;
        }
        std::ifstream in(submissions[i].path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({results[i].student, text.str()});
    }
    std::vector<grade::AlikePair> pairs = grade::alikePairs(sources);
    std::cout << "\n"
              << tarnik::say("Alike, once labels, comments and layout are set aside: %1",
                             {pairs.empty() ? tarnik::say("none")
                              : pairs.size() == 1
                                  ? tarnik::say("1 pair")
                                  : tarnik::say("%1 pairs", {std::to_string(pairs.size())})})
              << "\n";
    for (const grade::AlikePair& p : pairs) {
        std::cout << "  "
                  << tarnik::say("%1 and %2: %3% (lines %4 and %5)",
                                 {grade::terminalText(sources[p.first].student),
                                  grade::terminalText(sources[p.second].student),
                                  std::to_string(p.percent), p.firstLines, p.secondLines})
                  << "\n";
    }
}

// The exercise's own reference solutions through it: each must get every point.
int checkExercise(const std::string& path) {
    std::optional<grade::Exercise> exercise = loadExercise(path);
    if (!exercise) {
        return 2;
    }
    if (exercise->solutions.empty()) {
        std::cout << tarnik::say("%1: no reference solution named (solutions = [\"...\"])", {path})
                  << "\n";
        return 0;
    }
    board::Eprom eprom{};
    board::monitorEprom(exercise->model, exercise->monitor, eprom);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    bool allPass = true;
    for (const std::string& name : exercise->solutions) {
        std::vector<grade::Submission> found = grade::findSubmissions({(folder / name).string()});
        grade::SubmissionResult r = grade::checkSubmission(*exercise, eprom, found[0]);
        bool full = r.problem.empty() && r.assembled && r.earned == exercise->totalPoints() &&
                    std::all_of(r.tests.begin(), r.tests.end(),
                                [](const grade::TestResult& t) { return t.passed(); });
        allPass = allPass && full;
        std::string points =
            tarnik::say("%1: %2 of %3 points", {grade::terminalText(name), std::to_string(r.earned),
                                                std::to_string(exercise->totalPoints())});
        std::cout << (full ? points : tarnik::say("%1: FAILED", {points})) << "\n";
        if (!full) {
            for (const grade::CheckLine& line : grade::ownCheckLines(*exercise, r)) {
                if (line.kind == grade::CheckLine::Kind::Failed ||
                    line.kind == grade::CheckLine::Kind::Detail ||
                    line.kind == grade::CheckLine::Kind::Problem) {
                    std::cout << grade::terminalText(line.text) << "\n";
                }
            }
        }
    }
    if (!allPass) {
        std::cerr << "tarnik-grade: "
                  << tarnik::say("%1 is refused: its own solution does not get every point", {path})
                  << "\n";
    }
    return allPass ? 0 : 2;
}

// A bar on the terminal while the class is checked.
void showProgress(std::size_t done, std::size_t total) {
    constexpr std::size_t WIDTH = 40;
    std::size_t filled = total == 0 ? WIDTH : done * WIDTH / total;
    std::cerr << "\r[" << std::string(filled, '#') << std::string(WIDTH - filled, '.') << "] "
              << done << "/" << total << std::flush;
    if (done == total) {
        std::cerr << "\r" << std::string(WIDTH + 24, ' ') << "\r" << std::flush;
    }
}

int run(int argc, char** argv) {
    tarnik::setLanguage(tarnik::languageOfCommandLine(argc, argv));
    std::vector<std::string> args(argv + 1, argv + argc);
    // The language is chosen: --lang goes with any of the forms below.
    if (!tarnik::takeLanguageOption(args)) {
        std::cerr << "tarnik-grade: " << tarnik::say("--lang wants en or pl") << "\n" << usage();
        return 2;
    }
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "tarnik-grade (Tarnik) " << tarnik_common::VERSION << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "--check-exercise") {
        if (args.size() != 2) {
            std::cerr << "tarnik-grade: " << tarnik::say("--check-exercise takes one exercise file")
                      << "\n"
                      << usage();
            return 2;
        }
        return checkExercise(args[1]);
    }
    if (!args.empty() && args[0] == "--public") {
        if (args.size() != 2) {
            std::cerr << "tarnik-grade: " << tarnik::say("--public takes one exercise file") << "\n"
                      << usage();
            return 2;
        }
        std::string text;
        std::optional<grade::Exercise> exercise = loadExercise(args[1], &text);
        if (!exercise) {
            return 2;
        }
        std::cout << grade::publicText(text, *exercise);
        return std::cout.flush() ? 0 : 2;
    }
    if (!args.empty() && args[0] == "--explain") {
        if (args.size() != 2) {
            std::cerr << "tarnik-grade: " << tarnik::say("--explain takes one exercise file")
                      << "\n"
                      << usage();
            return 2;
        }
        std::optional<grade::Exercise> exercise = loadExercise(args[1]);
        if (exercise) {
            grade::printExplanation(std::cout, grade::explain(*exercise));
        }
        return exercise ? 0 : 2;
    }
    int jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::string csv;
    std::string junit;
    std::string html;
    bool force = false;
    bool strict = false;
    bool similar = false;
    std::string feedback;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--") {
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              args.end());
            break;
        }
        if (a == "--force") {
            force = true;
        } else if (a == "--strict") {
            strict = true;
        } else if (a == "--similar") {
            similar = true;
        } else if (a == "-j" && hasValue) {
            char* end = nullptr;
            long n = std::strtol(args[i + 1].c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > 256) {
                std::cerr << "tarnik-grade: " << tarnik::say("-j wants a number of jobs, 1 to 256")
                          << "\n"
                          << usage();
                return 2;
            }
            jobs = static_cast<int>(n);
            ++i;
        } else if ((a == "--csv" || a == "--junit" || a == "--html") && hasValue) {
            (a == "--csv" ? csv : a == "--junit" ? junit : html) = args[++i];
        } else if (a == "--feedback" && hasValue) {
            feedback = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "tarnik-grade: "
                      << tarnik::say("bad argument %1 (a submission whose name begins with - goes "
                                     "after --)",
                                     {grade::terminalText(a)})
                      << "\n"
                      << usage();
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() < 2) {
        std::cerr << "tarnik-grade: "
                  << (positional.empty() ? tarnik::say("no exercise given")
                                         : tarnik::say("no submission given"))
                  << "\n"
                  << usage();
        return 2;
    }
    std::optional<grade::Exercise> loaded = loadExercise(positional[0]);
    if (!loaded) {
        return 2;
    }
    const grade::Exercise& exercise = *loaded;
    board::Eprom eprom{};
    board::monitorEprom(exercise.model, exercise.monitor, eprom);
    std::vector<grade::Submission> submissions =
        grade::findSubmissions({positional.begin() + 1, positional.end()});
    for (const std::string& output : {csv, junit, html}) {
        std::string problem = output.empty() ? "" : outputProblem(output, submissions, force);
        if (!problem.empty()) {
            std::cerr << "tarnik-grade: " << grade::terminalText(problem) << "\n";
            return 2;
        }
    }
    bool bar = isatty(STDERR_FILENO) != 0 && submissions.size() > 1;
    std::vector<grade::SubmissionResult> results =
        grade::gradeAll(exercise, eprom, submissions, jobs,
                        bar ? std::function<void(std::size_t)>([&submissions](std::size_t done) {
                            showProgress(done, submissions.size());
                        })
                            : nullptr);
    if (results.size() == 1) {
        grade::printOwnCheck(std::cout, exercise, results[0]);
    } else {
        grade::printClass(std::cout, exercise, results);
    }
    if (similar) {
        printSimilar(submissions, results);
    }
    bool written = (csv.empty() || writeFile(csv, grade::csvReport(exercise, results))) &&
                   (junit.empty() || writeFile(junit, grade::junitReport(exercise, results))) &&
                   (html.empty() || writeFile(html, grade::htmlReport(exercise, results))) &&
                   (feedback.empty() || writeFeedback(feedback, exercise, results, force));
    if (!written) {
        return 2;
    }
    bool everyPoint = std::all_of(results.begin(), results.end(), [&exercise](const auto& r) {
        return r.earned == exercise.totalPoints();
    });
    return strict && !everyPoint ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnik-grade", [&] { return run(argc, argv); });
}
