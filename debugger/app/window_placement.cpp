#include "window_placement.h"

#include <algorithm>

namespace tarnik {

namespace {

constexpr int GAP = 8;

// The start of a span of the given length centred in the available one, never before its start.
int centred(int start, int available, int length) {
    return start + std::max(0, (available - length) / 2);
}

// Moves the window inside the available area as far as it fits (its top left corner first).
Area inside(const Area& available, Area window) {
    window.x =
        std::max(available.x, std::min(window.x, available.x + available.width - window.width));
    window.y =
        std::max(available.y, std::min(window.y, available.y + available.height - window.height));
    return window;
}

} // namespace

Placement placeWindows(const Area& available, const Area& main, const Area& panel) {
    Placement p{main, panel};
    if (panel.width == 0) {
        p.main.x = centred(available.x, available.width, main.width);
        p.main.y = centred(available.y, available.height, main.height);
        p.main = inside(available, p.main);
        return p;
    }
    if (main.width + GAP + panel.width <= available.width) {
        // Side by side, the pair centred.
        p.main.x = centred(available.x, available.width, main.width + GAP + panel.width);
        p.main.y = centred(available.y, available.height, std::max(main.height, panel.height));
        p.panel.x = p.main.x + main.width + GAP;
        p.panel.y = p.main.y;
    } else if (main.height + GAP + panel.height <= available.height) {
        // The board below, at the main window's right edge.
        p.main.x = centred(available.x, available.width, main.width);
        p.main.y = centred(available.y, available.height, main.height + GAP + panel.height);
        p.panel.x = p.main.x + main.width - panel.width;
        p.panel.y = p.main.y + main.height + GAP;
    } else {
        // The board over the main window's right part (the source pane), level with its top:
        // the two at the screen's edges cover as little of each other as they can.
        p.main.x = available.x;
        p.main.y = centred(available.y, available.height, main.height);
        p.panel.x = available.x + available.width - panel.width;
        p.panel.y = p.main.y;
    }
    p.main = inside(available, p.main);
    p.panel = inside(available, p.panel);
    return p;
}

} // namespace tarnik
