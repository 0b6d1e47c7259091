// Where the main window goes on a screen: centred in the screen's available area, its top left
// corner always inside it. No toolkit: the window program measures, this decides.
#pragma once

namespace tarnik {

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Area&) const = default;
};

// available: the screen without its panels and docks; window: the window's outer size (x and
// y unused).
Area placeWindow(const Area& available, const Area& window);

} // namespace tarnik
