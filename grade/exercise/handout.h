// An exercise as students get it: the teacher's file holds hidden tests too, checked only when
// the class is graded; the students' copy leaves them out and says how many there are.
#pragma once

#include "grade/exercise/exercise.h"

#include <string>

namespace grade {

// The exercise as students see it: the tests that are not hidden, and how many are.
Exercise publicPart(const Exercise& exercise);
// The exercise's text without its hidden tests, saying how many there were, for the file handed
// out to students (text: the file that parsed into exercise).
std::string publicText(const std::string& text, const Exercise& exercise);
// "3 more tests are checked when the class is graded."
std::string hiddenTestsText(int count);

} // namespace grade
