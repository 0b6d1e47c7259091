// What a file on disk is at a moment: enough to tell that it was written again since.
#pragma once

#include <cstdint>
#include <string>

namespace tarnik {

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds

    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp&) const = default;
};

} // namespace tarnik
