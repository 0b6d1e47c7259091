// The version of Tarnik's programs, one for all three, the package and the manual pages: the
// project's version in CMake.
#pragma once

namespace tarnik_common {

extern const char* const VERSION;

} // namespace tarnik_common
