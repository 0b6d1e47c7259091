#include "browser_port.h"

#include <emscripten.h>

namespace {

// The bytes are handed over, then the write returns when they are on the line (57,600 baud),
// as a desktop's synchronous write does: the read time-outs that follow count from there.
EM_JS(void, portSend, (const std::uint8_t* bytes, int count),
      { Module['port'].send(HEAPU8.slice(bytes, bytes + count)); });
EM_JS(int, portReceive, (std::uint8_t * buffer, int count, int total, int interval),
      { return Module['port'].receive(HEAPU8.subarray(buffer, buffer + count), total, interval); });
EM_JS(int, portLost, (), { return Module['port'].lost() ? 1 : 0; });
EM_JS(void, portPause, (int milliseconds), { Module['port'].pause(milliseconds); });

} // namespace

namespace tarnik {

void BrowserPort::sent(const std::uint8_t* bytes, int count) {
    portSend(bytes, count);
}

int BrowserPort::receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) {
    return portReceive(buffer, count, timeouts.total, timeouts.interval);
}

bool BrowserPort::lost() const {
    return portLost() != 0;
}

void BrowserPort::pause(std::chrono::milliseconds time) {
    portPause(static_cast<int>(time.count()));
}

} // namespace tarnik
