// The browser's serial port as the link's line, in the engine's worker: the bytes go out and
// come in through the page's side (Module.port in JavaScript), which owns the port and its
// streams. A read blocks the worker, never the page, for as long as its time-outs allow in the
// PC's time, as a read of a desktop's serial port does.
#pragma once

#include "debugger/link/rs232.h"

#include <chrono>

namespace tarnik {

class BrowserPort : public InProcessLine {
public:
    void sent(const std::uint8_t* bytes, int count) override;
    int receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) override;
    bool lost() const override;
    // The protocol's pauses, in the PC's time.
    void pause(std::chrono::milliseconds time);
};

} // namespace tarnik
