// The files that come with the programs: the window programs and modules that a command-line
// program hands over to, found beside it in the build tree or under lib/tarnik when installed.
#pragma once

#include <string>

namespace tarnik_common {

// The path of the file, or the empty text when it is in neither place.
std::string programFile(const std::string& name);

// Replaces this process by the program file name with the same arguments (argv[0] becomes its
// path); answers only when that fails, with the reason.
std::string handOver(const std::string& name, char** argv);

} // namespace tarnik_common
