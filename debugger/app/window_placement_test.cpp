#include "window_placement.h"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

TEST(WindowPlacement, CentredAndItsTopLeftCornerOnTheScreen) {
    // The main window with the board docked, and its frame (1357 x 758).
    const Area window{0, 0, 1357, 758};
    struct Case {
        const char* screen;
        Area available;
        Area placed;
    };
    const Case cases[] = {
        {"1920x1080", {0, 0, 1920, 1040}, {281, 141, 1357, 758}},
        {"1366x768", {0, 0, 1366, 768}, {4, 5, 1357, 758}},
        // A panel of the desktop on the left: the area starts further right.
        {"1366x768, dock", {64, 27, 1302, 741}, {64, 27, 1357, 758}},
        // Smaller than the window: its top left corner stays on the screen.
        {"1024x600", {0, 0, 1024, 600}, {0, 0, 1357, 758}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeWindow(c.available, window), c.placed) << c.screen;
    }
}

} // namespace
} // namespace tarnik
