#include "window_placement.h"

#include <gtest/gtest.h>

namespace tarnik {
namespace {

// The main window with its frame (1104 x 486) and the board's window (396 x 470), as they are
// under a window manager.
const Area MAIN{0, 0, 1104, 486};
const Area PANEL{0, 0, 396, 470};

bool within(const Area& outer, const Area& a) {
    return a.x >= outer.x && a.y >= outer.y && a.x + a.width <= outer.x + outer.width &&
           a.y + a.height <= outer.y + outer.height;
}

bool overlap(const Area& a, const Area& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(WindowPlacement, SideBySideBelowOrOverTheRightPartAlwaysOnScreen) {
    struct Case {
        const char* screen;
        Area available;
        Area main;  // where the main window goes
        Area panel; // and the board's window
    };
    const Case cases[] = {
        // Both fit side by side: the pair centred.
        {"1920x1080", {0, 0, 1920, 1040}, {206, 277, 1104, 486}, {1318, 277, 396, 470}},
        // Not side by side, but one over the other.
        {"1280x1024", {0, 0, 1280, 1024}, {88, 30, 1104, 486}, {796, 524, 396, 470}},
        // Neither: the board over the main window's right part, both inside the screen.
        {"1366x768", {0, 0, 1366, 728}, {0, 121, 1104, 486}, {970, 121, 396, 470}},
        // A panel of the desktop on the left: the area starts further right.
        {"1366x768, dock", {64, 27, 1302, 741}, {64, 154, 1104, 486}, {970, 154, 396, 470}},
    };
    for (const Case& c : cases) {
        Placement p = placeWindows(c.available, MAIN, PANEL);
        EXPECT_EQ(p.main, c.main) << c.screen;
        EXPECT_EQ(p.panel, c.panel) << c.screen;
        EXPECT_TRUE(within(c.available, p.main)) << c.screen;
        EXPECT_TRUE(within(c.available, p.panel)) << c.screen;
    }
    EXPECT_FALSE(overlap(placeWindows(cases[0].available, MAIN, PANEL).main,
                         placeWindows(cases[0].available, MAIN, PANEL).panel));
    // A screen smaller than the main window: its top left corner stays on the screen.
    Placement tiny = placeWindows({0, 0, 1024, 400}, MAIN, PANEL);
    EXPECT_EQ(tiny.main.x, 0);
    EXPECT_EQ(tiny.main.y, 0);
    // Without the board: the main window centred.
    Placement alone = placeWindows({0, 0, 1366, 728}, MAIN, {});
    EXPECT_EQ(alone.main, (Area{131, 121, 1104, 486}));
}

} // namespace
} // namespace tarnik
