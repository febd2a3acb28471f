#pragma once
#include <QRect>
#include <QSize>

// Geometry of the main window, without widgets: the regions, the letterboxed picture, the
// sidebar's vertical plan and the placement of the bottom bar's content. All in logical px.
namespace spiral::layout {

constexpr int sidebarWidth = 300;
constexpr int minimumWindowWidth = 860;
constexpr int minimumWindowHeight = 560;
constexpr int juliaSidebarWidth = 260;   // the Julia view in its panel, a 4:3 picture
constexpr int juliaSidebarHeight = 195;
constexpr int bookmarksPanelHeight = 118;

// The largest rectangle of shape 130:81 that fits in `area`, centred in it: width
// min(W, floor(H * 130 / 81)), height round(width * 81 / 130). Empty for an empty area.
QRect letterbox(const QRect& area);

struct Regions {
    QRect renderArea;
    QRect sidebar;    // empty in full screen
    QRect bottomBar;  // empty in full screen
};

// Windowed: the sidebar along the right edge over the full height, the bar of `barHeight` under
// the render area from the left edge to the sidebar. Full screen: the render area is everything.
Regions mainRegions(QSize window, int barHeight, bool fullScreen);

// Heights the sidebar plan works from (each measured from the panel's content).
struct SidebarMetrics {
    int shortcutsChrome = 0;      // Shortcuts panel without its rows: margins, title, link
    int shortcutsRowsNatural = 0; // all rows with their spacing
    int shortcutsRowsMinimum = 0; // the least worth showing as a scrolling list
    int shortcutsRowsGap = 0;     // extra spacing the rows bring with them (rows to link)
    int shortcutsRowPitch = 0;    // one row plus the spacing to the next
    int shortcutsRowSpacing = 0;
    int paletteMinimum = 0;       // palette panel with the list the shortcut rows give way to
    int bookmarks = bookmarksPanelHeight;
    int julia = 0;
};

struct SidebarPlan {
    enum class Rows { natural, scrolling, folded };
    Rows rows = Rows::natural;
    int shortcutsHeight = 0;  // whole panel
    int rowsHeight = 0;       // the rows' viewport, 0 when folded
    int paletteHeight = 0;
    int bookmarksHeight = 0;
    int juliaHeight = 0;
};

// Shortcuts take their natural height while the palette panel keeps its minimum; with less room
// their rows become a scrolling list showing whole rows only, and below the shortest useful list
// they fold away (title and explanations link stay, the overlay lists the same rows). Only then
// does the palette panel go below its minimum. Bookmarks and Julia keep their heights; the
// palette panel takes what is left. Panels never overlap: with less height than the fixed panels
// need, the palette panel is 0 high.
SidebarPlan planSidebar(int height, const SidebarMetrics& metrics);

// Inputs for the bar's content.
struct BarMetrics {
    QSize stack;        // the outer stack at its size hint
    QSize arrow;        // one large history arrow (the wider of the two)
    QSize chevron;      // one small chevron
};

struct BarPlan {
    QRect stack;
    bool chevrons = false;  // the arrows do not fit: use the chevrons
    QRect backControl;      // where the back arrow or chevron goes
    QRect forwardControl;
};

constexpr int barTopInset = 13;
constexpr int barBottomInset = 11;
constexpr int barSideMargin = 20;      // least gap between the stack and the bar ends
constexpr int arrowEndInset = 24;      // arrow to bar end
constexpr int arrowStackGap = 16;      // least gap between an arrow and the stack
constexpr int chevronClearance = 6;    // least gap around a chevron in the bar's side margins

// Bar height for a stack of the given height: 13 above, 11 below.
constexpr int barHeight(int stackHeight) { return stackHeight + barTopInset + barBottomInset; }

// The stack centred (at least 20 from both ends, as wide as its hint allows); the arrows 24 in
// from the ends and top-aligned with the stack when they keep 16 from it, otherwise the chevrons
// centred in the side margins, level with the middle of the first row of `firstRowHeight`.
BarPlan planBottomBar(QSize bar, const BarMetrics& metrics, int firstRowHeight);

}  // namespace spiral::layout
