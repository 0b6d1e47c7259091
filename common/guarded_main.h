// The last guard of every program: nothing leaves it as an abort. A failure no one caught is
// said in one line under the program's name, and the exit status is 2.
#pragma once

#include "common/texts.h"

#include <cstdio>
#include <exception>

namespace tarnik_common {

template <class Run> int guardedMain(const char* program, Run run) noexcept {
    try {
        return run();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", program, failure.what());
    } catch (...) {
        std::fprintf(stderr, "%s: %s\n", program, tarnik::say("an unexpected failure").c_str());
    }
    return 2;
}

} // namespace tarnik_common
