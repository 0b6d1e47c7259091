#include "listing_window.h"

#include <algorithm>

namespace tarnik {

void ListingWindow::keep(std::string text) {
    text_ = std::move(text);
    starts_.clear();
    for (std::size_t at = 0; at < text_.size();) {
        starts_.push_back(at);
        std::size_t end = text_.find('\n', at);
        at = end == std::string::npos ? text_.size() : end + 1;
    }
}

std::vector<std::string_view> ListingWindow::lines(int from, int count) const {
    std::vector<std::string_view> out;
    from = std::max(from, 0);
    int last = std::min(lineCount(), from + std::max(count, 0));
    for (int i = from; i < last; ++i) {
        std::size_t start = starts_[static_cast<std::size_t>(i)];
        std::size_t end =
            i + 1 < lineCount() ? starts_[static_cast<std::size_t>(i) + 1] : text_.size();
        std::string_view line(text_.data() + start, end - start);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        out.push_back(line);
    }
    return out;
}

} // namespace tarnik
