// The exercises under examples/exercises: each reference solution gets every point, planted
// wrong solutions exactly the points they earn, the same on one thread or two; and the
// program's outputs.
#include "grade/check/grader.h"
#include "grade/report/reports.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace grade {
namespace {

const std::string EXERCISES = EXERCISES_DIR;
const std::string PLANTED = std::string(EXERCISES_DIR) + "/../../grade/check/testdata";

Exercise load(const std::string& name) {
    std::ifstream in(EXERCISES + "/" + name + ".toml");
    std::ostringstream text;
    text << in.rdbuf();
    ParsedExercise parsed = parseExercise(text.str(), name + ".toml");
    EXPECT_TRUE(parsed.exercise) << parsed.error;
    return parsed.exercise.value_or(Exercise{});
}

board::Eprom eprom(const Exercise& e) {
    board::Eprom image{};
    board::monitorEprom(e.model, e.monitor, image);
    return image;
}

TEST(Grading, EachSolutionGetsThePointsItEarns) {
    struct Case {
        const char* exercise;
        std::string solution;
        int points;
        const char* failure; // a test's first difference, when it has one to show
    };
    const Case cases[] = {
        {"sum", EXERCISES + "/sum.asm", 7, ""},
        {"counter", EXERCISES + "/counter.asm", 4, ""},
        {"blink", EXERCISES + "/blink.asm", 5, ""},
        {"sum", PLANTED + "/sum_off_by_one.asm", 0, "LCD line 2: expected \"42\", got \"43\""},
        {"sum", PLANTED + "/sum_wrong_line.asm", 0, "LCD line 2: expected \"42\", got \"\""},
        {"sum", PLANTED + "/sum_endless.asm", 0, "never reached DONE (0139H) within 10000 ms"},
        {"sum", PLANTED + "/sum_errors.asm", 0, "the program has assembly errors"},
        {"sum", PLANTED + "/sum_eight_bits.asm", 4, ""},
        {"counter", PLANTED + "/counter_slow.asm", 1, ""},
        {"blink", PLANTED + "/blink_slow.asm", 1, ""},
    };
    for (const Case& c : cases) {
        Exercise e = load(c.exercise);
        std::vector<Submission> s = findSubmissions({c.solution});
        SubmissionResult r = checkSubmission(e, eprom(e), s[0]);
        EXPECT_EQ(r.earned, c.points) << c.solution;
        if (c.failure[0] != '\0') {
            ASSERT_FALSE(r.tests.empty());
            EXPECT_EQ(failureLine(r.tests[0]), c.failure) << c.solution;
        }
    }
    Exercise sum = load("sum");
    SubmissionResult errors =
        checkSubmission(sum, eprom(sum), findSubmissions({PLANTED + "/sum_errors.asm"})[0]);
    EXPECT_FALSE(errors.assembled);
    EXPECT_NE(errors.report.find("_ERROR"), std::string::npos);
}

// A test names the LCD's characters from 80H up as the text shows them: DFH is "°".
TEST(Grading, TheLcdsUpperHalfIsNamedByItsUnicodeCharacter) {
    ParsedExercise parsed = parseExercise("title = \"degrees\"\n"
                                          "[[test]]\nname = \"text\"\nrun_ms = 100\n"
                                          "lcd = [\"25°C ｱ\"]\n"
                                          "[[test]]\nname = \"pattern\"\nrun_ms = 100\n"
                                          "lcd_match = [\"^2[0-9]°C\"]\n",
                                          "degrees.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error;
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-degrees");
    fs::create_directories(work);
    std::ofstream(work / "t.asm") << "        ORG     0\n"
                                     "        LJMP    START\n"
                                     "        ORG     0100H\n"
                                     "START:  LCALL   LCD_INIT\n"
                                     "        MOV     DPTR,#TEXT\n"
                                     "        LCALL   WRITE_TEXT\n"
                                     "        SJMP    $\n"
                                     "TEXT:   DB      '25',0DFH,'C ',0B1H,0\n"
                                     "        END\n";
    SubmissionResult r = checkSubmission(*parsed.exercise, eprom(*parsed.exercise),
                                         findSubmissions({(work / "t.asm").string()})[0]);
    fs::remove_all(work);
    ASSERT_EQ(r.tests.size(), 2U);
    EXPECT_EQ(r.earned, 2) << failureLine(r.tests[0]) << failureLine(r.tests[1]);
}

TEST(Grading, TheSameOnOneThreadOrTwo) {
    Exercise e = load("sum");
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(PLANTED)) {
        if (entry.path().filename().string().rfind("sum_", 0) == 0) {
            paths.push_back(entry.path().string());
        }
    }
    paths.push_back(EXERCISES + "/sum.asm");
    std::sort(paths.begin(), paths.end());
    std::vector<Submission> submissions = findSubmissions(paths);
    auto text = [&e](const std::vector<SubmissionResult>& results) {
        return csvReport(e, results) + junitReport(e, results);
    };
    std::string one = text(gradeAll(e, eprom(e), submissions, 1));
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(text(gradeAll(e, eprom(e), submissions, 2)), one);
    }
}

struct Ran {
    int status;
    std::string output;
};

Ran grade(const std::string& arguments) {
    std::string command = std::string(TARNIK_GRADE) + " " + arguments + " 2>&1";
    Ran r{};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        r.output.append(buffer, n);
    }
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TarnikGrade, AClassItsFilesAndItsFaults) {
    fs::path work = fs::temp_directory_path() / (std::to_string(getpid()) + "-grade");
    fs::create_directories(work / "<b>ola");
    fs::copy_file(EXERCISES + "/sum.asm", work / "<b>ola" / "main.asm");
    fs::copy_file(PLANTED + "/sum_eight_bits.asm", work / "piotr.asm");
    std::string sum = EXERCISES + "/sum.toml";
    Ran r = grade(sum + " '" + (work / "<b>ola").string() + "' " + (work / "piotr.asm").string() +
                  " " + (work / "nobody.asm").string() + " -j 2 --csv " +
                  (work / "out.csv").string() + " --junit " + (work / "out.xml").string() +
                  " --html " + (work / "out.html").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("<b>ola"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("7/7"), std::string::npos);
    EXPECT_NE(r.output.find("(no such file)"), std::string::npos);
    EXPECT_NE(r.output.find("Passed: 12 + 30 2/3"), std::string::npos) << r.output;
    EXPECT_EQ(contents(work / "out.csv"),
              "student,12 + 30,0 + 0,999 + 1,7 + 8,65000 + 535,total\n<b>ola,2,1,1,1,2,7\n"
              "piotr,2,1,0,1,0,4\nnobody,0,0,0,0,0,0\n");
    std::string xml = contents(work / "out.xml");
    EXPECT_NE(xml.find("<testsuite name=\"&lt;b&gt;ola\" tests=\"5\" failures=\"0\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<failure message=\"LCD line 2: expected &quot;1000&quot;, got "
                       "&quot;232&quot;\">"),
              std::string::npos)
        << xml;
    std::string html = contents(work / "out.html");
    EXPECT_EQ(html.find("<b>ola"), std::string::npos); // a student's text is never HTML
    EXPECT_NE(html.find("&lt;b&gt;ola"), std::string::npos);
    EXPECT_NE(html.find("<svg class=\"lcd\""), std::string::npos);

    // One submission: the student's own check.
    r = grade(sum + " " + (work / "piotr.asm").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("  999 + 1 (1 point): FAILED\n      LCD line 2: expected \"1000\", "
                            "got \"232\"\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Points: 4 of 7"), std::string::npos);

    // A bad exercise, no submission, a bad option: status 2 and what is wrong.
    std::ofstream(work / "bad.toml") << "title = \"x\"\n\n[[test]]\nlcdd = [\"a\"]\n";
    r = grade((work / "bad.toml").string() + " " + (work / "piotr.asm").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad.toml:4: unknown key 'lcdd'"), std::string::npos) << r.output;
    EXPECT_EQ(grade(sum).status, 2);
    EXPECT_EQ(grade(sum + " x.asm -j 0").status, 2);
    // An exercise that is no regular file of sane size is refused before it is read: a FIFO
    // would hold the grader up, /dev/zero fill its memory.
    ASSERT_EQ(mkfifo((work / "ex.fifo").c_str(), 0600), 0);
    std::ofstream(work / "huge.toml") << std::string(2 * 1024 * 1024, '#');
    const std::pair<std::string, const char*> refused[] = {
        {(work / "ex.fifo").string(), "is no exercise file: an exercise is a .toml file"},
        {"/dev/zero", "is no exercise file: an exercise is a .toml file"},
        {work.string(), "is no exercise file but a folder"},
        {(work / "huge.toml").string(), "is larger than any exercise (over 1 MB)"},
        {(work / "none.toml").string(), "cannot read"},
    };
    for (const auto& [exercise, says] : refused) {
        r = grade(exercise + " " + (work / "piotr.asm").string());
        EXPECT_EQ(r.status, 2) << exercise;
        EXPECT_NE(r.output.find(says), std::string::npos) << exercise << ": " << r.output;
    }
    r = grade(sum + " " + (work / "piotr.asm").string() + " --csv /nonexistent/out.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("cannot write /nonexistent/out.csv"), std::string::npos);
    // --explain: the task and each test's inputs, nothing run; a bad file is refused as above.
    r = grade("--explain " + sum);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Write a program that reads two numbers"), std::string::npos);
    EXPECT_NE(r.output.find("given: keys 1 2 ENT 3 0 ENT"), std::string::npos) << r.output;
    EXPECT_EQ(grade("--explain " + (work / "bad.toml").string()).status, 2);
    EXPECT_EQ(grade("--explain").status, 2);
    fs::remove_all(work);
}

} // namespace
} // namespace grade
