// How often a text occurs in a listing, a report or a program's output.
#pragma once

#include <string>

namespace tarnik::testing {

inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace tarnik::testing
