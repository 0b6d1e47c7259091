// The last listing the page's assembler made, kept in the engine: the page shows a window of
// its lines at a time, however long it is, and takes it whole only to save it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnik {

class ListingWindow {
public:
    void keep(std::string text);
    int lineCount() const { return static_cast<int>(starts_.size()); }
    // Lines from..from+count-1 (fewer at the end), without their line ends.
    std::vector<std::string_view> lines(int from, int count) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

} // namespace tarnik
