#include "window_placement.h"

#include <algorithm>

namespace tarnik {

namespace {

// The start of a span of the given length centred in the available one, never before its start.
int centred(int start, int available, int length) {
    return start + std::max(0, (available - length) / 2);
}

} // namespace

Area placeWindow(const Area& available, const Area& window) {
    Area placed = window;
    placed.x = centred(available.x, available.width, window.width);
    placed.y = centred(available.y, available.height, window.height);
    return placed;
}

} // namespace tarnik
