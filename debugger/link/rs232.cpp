#include "rs232.h"

#include "common/texts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarnik {

namespace {
constexpr int FIRST_ADAPTER_PORT = 5;
constexpr int LAST_PORT = 32;
} // namespace

std::string PortMap::path(int port) const {
    if (auto named = paths_.find(port); named != paths_.end()) {
        return named->second;
    }
    if (auto adapter = adapters_.find(port); adapter != adapters_.end()) {
        return adapter->second;
    }
    return folder_ + "/ttyS" + std::to_string(port - 1);
}

int PortMap::mapAdapters() {
    adapters_.clear();
    if (!paths_.empty()) {
        return 0;
    }
    std::vector<std::pair<int, std::string>> found; // (kind and number, name)
    if (DIR* dir = opendir(folder_.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            for (int kind = 0; kind < 2; ++kind) {
                std::string prefix = kind == 0 ? "ttyUSB" : "ttyACM";
                std::string digits = name.substr(std::min(name.size(), prefix.size()));
                if (name.rfind(prefix, 0) == 0 && !digits.empty() && digits.size() < 6 &&
                    digits.find_first_not_of("0123456789") == std::string::npos) {
                    found.emplace_back(kind * 1000000 + std::stoi(digits), name);
                }
            }
        }
        closedir(dir);
    }
    std::sort(found.begin(), found.end());
    int mask = 0;
    int port = FIRST_ADAPTER_PORT;
    for (const auto& [order, name] : found) {
        if (port > LAST_PORT) {
            break;
        }
        adapters_[port] = folder_ + "/" + name;
        mask |= 1 << (port - 1);
        ++port;
    }
    return mask;
}

std::string openProblem(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return say("no such device");
    case EACCES:
    case EPERM:
        return say("permission denied: the user must be in the dialout group (sudo adduser "
                   "$USER dialout, then log in again)");
    case EBUSY: return say("in use by another program");
    case EIO: return say("no serial port behind it");
    case ENOTTY:
    case EINVAL: return say("not a serial port");
    default: return std::strerror(error);
    }
}

bool PortMap::parse(const std::string& assignment) {
    std::size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == assignment.size()) {
        return false;
    }
    int port = 0;
    for (std::size_t i = 0; i < eq; ++i) {
        if (assignment[i] < '0' || assignment[i] > '9' || port > 100) {
            return false;
        }
        port = port * 10 + (assignment[i] - '0');
    }
    if (port < 1 || port > LAST_PORT) {
        return false;
    }
    set(port, assignment.substr(eq + 1));
    return true;
}

namespace {

speed_t speedOf(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

using Clock = std::chrono::steady_clock;

// A board's clock that stands still for this long of the PC's time (its thread gone) ends a read.
constexpr auto BOARD_CLOCK_LIMIT = std::chrono::seconds(10);
constexpr int BOARD_CLOCK_LOOK_MS = 5;

int millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

bool RS232::open(int number, int baud, std::uint8_t frameFormat, int controlLines, int, int) {
    if (number < 1 || number > LAST_PORT) {
        return false;
    }
    if (port_ != 0 && port_ != number) {
        close();
    }
    openError_ = 0;
    if (line_ != nullptr) {
        if (line_->lost()) {
            openError_ = ENODEV;
            return false;
        }
        port_ = static_cast<std::uint8_t>(number);
        byteTime_ = static_cast<std::uint16_t>(11000 / baud + 1);
        return true;
    }
    if (port_ == 0) {
        int fd = ::open(ports_.path(number).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            openError_ = errno;
            return false;
        }
        ioctl(fd, TIOCEXCL); // not shared, as far as the device allows
        // Bytes left on the line by an earlier session (a pseudo-terminal or an adapter keeps
        // them for the next opener) would be read as the board's answers.
        tcflush(fd, TCIFLUSH);
        fd_ = fd;
        port_ = static_cast<std::uint8_t>(number);
    }
    byteTime_ = static_cast<std::uint16_t>(11000 / baud + 1);
    baud_ = baud;

    termios settings{};
    speed_t speed = speedOf(baud);
    errno = 0;
    bool good = speed != B0 && tcgetattr(fd_, &settings) == 0;
    if (good) {
        cfmakeraw(&settings);
        settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
        static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
        settings.c_cflag |= sizes[frameFormat & 3] | CLOCAL | CREAD;
        if ((frameFormat & 4) != 0) {
            settings.c_cflag |= CSTOPB;
        }
        if ((frameFormat & 8) != 0) {
            settings.c_cflag |= PARENB;
            if ((frameFormat & 16) == 0) {
                settings.c_cflag |= PARODD;
            }
        }
        settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        good = cfsetispeed(&settings, speed) == 0 && cfsetospeed(&settings, speed) == 0 &&
               tcsetattr(fd_, TCSANOW, &settings) == 0;
    }
    if (!good) {
        openError_ = errno != 0 ? errno : EINVAL;
    }
    if (good) {
        // A pseudo-terminal has no modem lines; that failure is no failure of the port.
        int dtr = TIOCM_DTR;
        int rts = TIOCM_RTS;
        ioctl(fd_, (controlLines & 1) != 0 ? TIOCMBIS : TIOCMBIC, &dtr);
        ioctl(fd_, (controlLines & 2) != 0 ? TIOCMBIS : TIOCMBIC, &rts);
        setTimeouts(0, 0);
    }
    if (!good) {
        close();
    }
    return good;
}

void RS232::close() {
    if (port_ != 0 && line_ == nullptr) {
        ::close(fd_);
        fd_ = -1;
    }
    port_ = 0;
}

std::int64_t RS232::lineMicroseconds() const {
    if (boardClock_) {
        return boardClock_();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void RS232::setTimeouts(int extraTotal, int extraInterval) {
    if (port_ == 0) {
        return;
    }
    readInterval_ = extraInterval + 61;
    readTotal_ = extraTotal + 61;
    writeTotal_ = 61;
}

void RS232::write(int count, const std::uint8_t* bytes) {
    if (port_ == 0 || count <= 0) {
        return;
    }
    if (line_ != nullptr) {
        if (line_->lost()) {
            close();
            return;
        }
        line_->sent(bytes, count);
        return;
    }
    auto start = Clock::now();
    auto deadline = start + std::chrono::milliseconds(writeTotal_ + count * byteTime_);
    int written = 0;
    while (written < count) {
        ssize_t n = ::write(fd_, bytes + written, static_cast<std::size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        pollfd p{fd_, POLLOUT, 0};
        int left = millisecondsLeft(deadline);
        if (left == 0 || poll(&p, 1, left) <= 0 || (p.revents & (POLLERR | POLLHUP)) != 0) {
            break;
        }
    }
    if (written < count) {
        close();
        return;
    }
    // A write returns when its bytes are on the line, as a synchronous write to a serial port
    // does: the read time-outs that follow count from there. The driver's buffer (or a
    // pseudo-terminal) takes them at once, so the line's own time is waited here.
    auto onLine = start + std::chrono::microseconds(static_cast<long>(count) * 10000000L /
                                                    static_cast<long>(baud_));
    std::this_thread::sleep_until(onLine);
}

int RS232::read(int count, std::uint8_t* buffer) {
    if (port_ == 0 || count <= 0) {
        return 0;
    }
    if (line_ != nullptr) {
        int got = line_->lost() ? 0
                                : line_->receive(buffer, count,
                                                 {readTotal_ + count * byteTime_, readInterval_});
        if (got < count && line_->lost()) {
            close();
        }
        return got;
    }
    // The time-outs count in the line's time: the PC's, or the board's own (keepTimeBy), which
    // is looked at every few milliseconds while the read waits.
    const std::int64_t start = lineMicroseconds();
    const std::int64_t total = static_cast<std::int64_t>(readTotal_ + count * byteTime_) * 1000;
    const auto giveUp = Clock::now() + BOARD_CLOCK_LIMIT;
    std::int64_t lastByte = start;
    int got = 0;
    while (got < count) {
        std::int64_t now = lineMicroseconds();
        // Before the first byte only the total time counts; after it, the interval too.
        std::int64_t left = total - (now - start);
        if (got > 0) {
            left = std::min<std::int64_t>(left, readInterval_ * 1000LL - (now - lastByte));
        }
        if (left <= 0 || (boardClock_ && Clock::now() >= giveUp)) {
            break;
        }
        int wait = static_cast<int>((left + 999) / 1000);
        if (boardClock_) {
            wait = std::min(wait, BOARD_CLOCK_LOOK_MS);
        }
        pollfd p{fd_, POLLIN, 0};
        int ready = poll(&p, 1, wait);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        // A line that hangs up (an adapter pulled out, the far end of a pseudo-terminal
        // gone) is a failure of the port like any other: it closes.
        if (ready < 0 || (p.revents & POLLIN) == 0) {
            close();
            break;
        }
        ssize_t n = ::read(fd_, buffer + got, static_cast<std::size_t>(count - got));
        if (n > 0) {
            got += static_cast<int>(n);
            lastByte = lineMicroseconds();
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            close();
            break;
        }
    }
    return got;
}

} // namespace tarnik
