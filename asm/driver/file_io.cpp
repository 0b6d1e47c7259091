#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tasm {

SourceFile::~SourceFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

SourceFile::Opened SourceFile::open(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return Opened::Missing;
    }
    if (!S_ISREG(info.st_mode)) {
        return Opened::NotRegular;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0 ? Opened::Yes : Opened::Missing;
}

std::size_t SourceFile::read(char* to, std::size_t n) {
    for (;;) {
        ssize_t got = ::read(fd_, to, n);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            error_ = std::strerror(errno);
            return 0;
        }
    }
}

void SourceFile::seek(std::uint64_t offset) {
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0 && error_.empty()) {
        error_ = std::strerror(errno);
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        // A run that stops early leaves what it wrote, nothing of the file before.
        cutAtWritten();
        ::close(fd_);
    }
}

bool OutputFile::reserve() {
    fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        created_ = true;
    } else if (errno == EEXIST) {
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CLOEXEC);
    }
    return fd_ >= 0;
}

void OutputFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (created_) {
        ::unlink(name_.c_str());
    }
}

void OutputFile::cutAtWritten() {
    // A device such as /dev/full cannot be truncated; it is written as it is.
    if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0 && errno != EINVAL && error_.empty()) {
        error_ = std::strerror(errno);
    }
}

void OutputFile::write(const char* data, std::size_t n) {
    while (n > 0 && error_.empty()) {
        ssize_t done = ::write(fd_, data, n);
        if (done > 0) {
            written_ += static_cast<std::size_t>(done);
            data += done;
            n -= static_cast<std::size_t>(done);
        } else if (done < 0 && errno != EINTR) {
            error_ = std::strerror(errno);
        }
    }
}

bool OutputFile::finish() {
    cutAtWritten();
    if (::close(fd_) != 0 && error_.empty()) {
        error_ = std::strerror(errno);
    }
    fd_ = -1;
    if (!error_.empty()) {
        // What did go out is no whole file: an empty one is what a failed run leaves.
        ::truncate(name_.c_str(), 0);
    }
    return error_.empty();
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace tasm
