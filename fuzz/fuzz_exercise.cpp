// Fuzz target: an exercise file, as a teacher or anyone may write one. Parsing answers an
// exercise or a fault with its line, never more; every lcd_match pattern it takes is searched
// for in lines of the LCD's length, in time linear in the line.
#include "grade/exercise/exercise.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    grade::ParsedExercise parsed = grade::parseExercise(text, "fuzz.toml");
    if (!parsed.exercise) {
        if (parsed.error.rfind("fuzz.toml", 0) != 0) {
            std::abort(); // every fault names the file
        }
        return 0;
    }
    auto tryPatterns = [](const grade::Expectations& expect) {
        for (const grade::LinePattern& pattern : expect.lcdPatterns) {
            pattern.search("HELLO, 8051!    ");
            pattern.search(std::string(16, 'a'));
            pattern.search("");
        }
    };
    for (const grade::ExerciseTest& test : parsed.exercise->tests) {
        tryPatterns(test.expect);
        for (const grade::TestStep& step : test.steps) {
            tryPatterns(step.expect);
        }
    }
    return 0;
}
