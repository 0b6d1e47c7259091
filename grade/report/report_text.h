// Text that comes from students (file names, their sources' lines) as each output may carry
// it: escaped for a terminal, cut to a column by characters, guarded for a spreadsheet.
#pragma once

#include "grade/check/submission.h"

#include <cstddef>
#include <string>

namespace grade {

// Control characters shown, not obeyed: ESC as \e, the others as \xNN (C1 controls too), so
// that a file name cannot clear the teacher's screen or retitle the window.
std::string terminalText(const std::string& utf8);
// The text padded or cut to width characters, a cut one ending in "~".
std::string fitted(const std::string& utf8, std::size_t width);
// A CSV field: quoted when it must be, and with a leading ' when a spreadsheet would take it for
// a formula (=, +, -, @, tab or CR first).
std::string csvCell(const std::string& text);
// A file name for a student's own report: the name's letters, digits, '.', '-' and '_' kept, the
// rest '_', never empty nor hidden ("g1/ola" is "g1_ola").
std::string fileNameFor(const std::string& student);
// How a submission went as a word or a reason: "graded", "assembly errors", or why it could not
// be run.
std::string statusOf(const SubmissionResult& result);

} // namespace grade
