// Whether a window can be shown: Qt aborts the whole program when it finds no display, so the
// programs ask first and say what to do instead.
#pragma once

#include <string>

namespace tarnik_common {

// Why no window can be shown here, or the empty text when one can (or Qt was told where to
// draw through QT_QPA_PLATFORM).
std::string displayProblem();

} // namespace tarnik_common
