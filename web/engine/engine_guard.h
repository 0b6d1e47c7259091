// The engine's last guard: a failure no one caught inside a call becomes the answer
// {"failure": "..."}, in words as the desktop's programs say theirs, which the page shows; the
// engine goes on with the next call.
#pragma once

#include "web/engine/json_writer.h"

#include <exception>
#include <new>
#include <string>

namespace tarnik {

// call answers JSON; so does the guard, in every case.
template <class Call> std::string guardedAnswer(Call call) noexcept {
    auto failure = [](const std::string& text) {
        return JsonWriter().beginObject().member("failure", text).endObject().text();
    };
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return failure("the engine ran out of memory");
    } catch (const std::exception& e) {
        return failure(e.what());
    } catch (...) {
        return failure("an unexpected failure");
    }
}

} // namespace tarnik
