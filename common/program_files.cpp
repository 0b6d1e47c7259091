#include "program_files.h"

#include "common/texts.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace tarnik_common {

namespace {

std::string executableFolder() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        return ".";
    }
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

} // namespace

std::string programFile(const std::string& name) {
    std::string folder = executableFolder();
    for (const std::string& candidate : {folder + "/" + name, folder + "/../lib/tarnik/" + name}) {
        if (access(candidate.c_str(), F_OK) == 0) {
            return candidate;
        }
    }
    return "";
}

std::string handOver(const std::string& name, char** argv) {
    std::string path = programFile(name);
    if (path.empty()) {
        return tarnik::say("%1 is missing beside this program", {name});
    }
    std::vector<char*> args;
    args.push_back(path.data());
    for (char** a = argv + 1; *a != nullptr; ++a) {
        args.push_back(*a);
    }
    args.push_back(nullptr);
    execv(path.c_str(), args.data());
    return tarnik::say("cannot start %1: %2", {path, std::strerror(errno)});
}

} // namespace tarnik_common
