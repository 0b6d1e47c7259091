// Where the main window and the board's window go on a screen: side by side when they fit,
// else the board below the main window, else over the main window's right part, the two at
// the screen's edges; always inside
// the screen's available area. No toolkit: the window program measures, this decides.
#pragma once

namespace tarnik {

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Area&) const = default;
};

struct Placement {
    Area main;
    Area panel;
};

// available: the screen without its panels and docks; main and panel: the windows' outer sizes
// (x and y unused). A panel of width 0 is no panel: the main window is centred.
Placement placeWindows(const Area& available, const Area& main, const Area& panel);

} // namespace tarnik
