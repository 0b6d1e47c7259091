/*
 * Makes the students' copy of an exercise. publicPart does this on the parsed form and publicText
 * on the file's text. Both leave hidden tests out and carry their number; in the text, that number
 * is written as hidden_tests for the copy to be read back. hiddenTestsText words the count for
 * both.
 */
#include "handout.h"

#include "common/texts.h"

#include <sstream>
#include <vector>

namespace grade {

std::string hiddenTestsText(int count) {
    return count == 1 ? tarnik::say("1 more test is checked when the class is graded.")
                      : tarnik::say("%1 more tests are checked when the class is graded.",
                                    {std::to_string(count)});
}

Exercise publicPart(const Exercise& exercise) {
    // hiddenElsewhere is added to, not reset, so a copy made from a copy keeps the earlier count.
    Exercise part = exercise;
    part.tests.clear();
    for (const ExerciseTest& t : exercise.tests) {
        if (t.hidden) {
            ++part.hiddenElsewhere;
        } else {
            part.tests.push_back(t);
        }
    }
    return part;
}

// A hidden test's lines run from the comments just above its [[test]] to those just above the
// next one; the count goes in at the top, before the first test.
std::string publicText(const std::string& text, const Exercise& exercise) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    auto loose = [&lines](int n) { // a blank or comment line, numbered from 1
        std::string l = lines[static_cast<std::size_t>(n - 1)];
        std::size_t first = l.find_first_not_of(" \t\r");
        return first == std::string::npos || l[first] == '#';
    };
    // Moves up over blank and comment lines, so those just above a test are dropped or kept along
    // with it.
    auto headOf = [&](int testLine) {
        int head = testLine;
        while (head > 1 && loose(head - 1)) {
            --head;
        }
        return head;
    };
    std::vector<bool> dropped(lines.size() + 1, false);
    int hidden = exercise.hiddenElsewhere;
    for (std::size_t i = 0; i < exercise.tests.size(); ++i) {
        if (!exercise.tests[i].hidden) {
            continue;
        }
        ++hidden;
        int from = headOf(exercise.tests[i].line);
        // The last hidden test runs to the end of the file; the others stop just before the next
        // test's head.
        int to = i + 1 < exercise.tests.size() ? headOf(exercise.tests[i + 1].line) - 1
                                               : static_cast<int>(lines.size());
        for (int n = from; n <= to; ++n) {
            dropped[static_cast<std::size_t>(n)] = true;
        }
    }
    std::string out;
    // With no tests, firstTest lies past the last line, so no count is written.
    int firstTest = exercise.tests.empty() ? static_cast<int>(lines.size()) + 1
                                           : headOf(exercise.tests.front().line);
    for (int n = 1; n <= static_cast<int>(lines.size()); ++n) {
        // The count goes above the first test's head even when that test is itself dropped.
        if (n == firstTest && hidden > 0) {
            out += "# " + hiddenTestsText(hidden) + "\nhidden_tests = " + std::to_string(hidden) +
                   "\n\n";
        }
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        // Any line starting with hidden_tests is dropped, because hidden already includes that
        // count through hiddenElsewhere.
        bool counted = line.rfind("hidden_tests", 0) == 0; // the count is written anew
        if (!dropped[static_cast<std::size_t>(n)] && !counted) {
            out += line + "\n";
        }
    }
    return out;
}

} // namespace grade
