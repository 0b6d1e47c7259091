/*
 * Opens a pseudo-terminal, opens its slave side itself and sets it raw at 57600 baud, and makes
 * the master non-blocking for the board's server. linkAs can give the slave a fixed path; the
 * destructor removes that link only while it still points at this slave.
 */
#include "pseudo_terminal.h"

#include "common/texts.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace board {

namespace {
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}
} // namespace

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) {
        fail(tarnik::say("cannot open a pseudo-terminal").c_str());
    }
    char name[PATH_MAX];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name, sizeof name) != 0) {
        // errno is saved around close, as close may change it and fail reports errno.
        int error = errno;
        ::close(master_);
        errno = error;
        fail(tarnik::say("cannot set up the pseudo-terminal").c_str());
    }
    slavePath_ = name;
    keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (keeper_ < 0 || tcgetattr(keeper_, &raw) != 0) {
        int error = errno;
        ::close(master_);
        errno = error;
        fail(tarnik::say("cannot open the pseudo-terminal's line").c_str());
    }
    // No echo and no translation: the debugger's frames are binary.
    cfmakeraw(&raw);
    cfsetispeed(&raw, B57600);
    cfsetospeed(&raw, B57600);
    tcsetattr(keeper_, TCSANOW, &raw);
    // Non-blocking, so the server's read loop ends as soon as the master has no more bytes instead
    // of waiting.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    if (!link_.empty()) {
        char target[PATH_MAX];
        // readlink writes no terminating zero, so the target is built from its length; a link that
        // now points at another slave is left alone.
        ssize_t n = readlink(link_.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == slavePath_) {
            ::unlink(link_.c_str());
        }
    }
    ::close(keeper_);
    ::close(master_);
}

void PseudoTerminal::linkAs(const std::string& path) {
    struct stat existing {};
    // lstat, not stat, so a dangling link from an earlier run still counts as a link and is
    // replaced.
    if (lstat(path.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            errno = EEXIST; // a file that is no link is never replaced
            fail(tarnik::say("cannot link %1", {path}).c_str());
        }
        ::unlink(path.c_str());
    }
    if (symlink(slavePath_.c_str(), path.c_str()) != 0) {
        fail(tarnik::say("cannot link %1", {path}).c_str());
    }
    link_ = path;
}

} // namespace board
