#include "display.h"

#include "common/texts.h"

#include <cstddef>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarnik_common {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A local X display (":0", "unix:1.0") answers on its socket; a remote one is taken on trust.
bool localDisplayAnswers(const std::string& display) {
    std::size_t colon = display.rfind(':');
    std::string host = display.substr(0, colon);
    if (colon == std::string::npos || (!host.empty() && host != "unix")) {
        return true;
    }
    std::string number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    std::string path = "/tmp/.X11-unix/X" + number;
    // The X server listens on the file and on the same name in the abstract namespace.
    for (bool abstract : {false, true}) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return true;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::size_t offset = abstract ? 1 : 0;
        path.copy(address.sun_path + offset, sizeof address.sun_path - 1 - offset);
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             path.size() + (abstract ? 0 : 1));
        bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
        close(fd);
        if (answered) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string displayProblem() {
    if (!environment("QT_QPA_PLATFORM").empty() || !environment("WAYLAND_DISPLAY").empty()) {
        return "";
    }
    std::string display = environment("DISPLAY");
    if (display.empty()) {
        return tarnik::say("no display found (DISPLAY is not set)");
    }
    if (!localDisplayAnswers(display)) {
        return tarnik::say("no display found (nothing answers on DISPLAY %1)", {display});
    }
    return "";
}

} // namespace tarnik_common
