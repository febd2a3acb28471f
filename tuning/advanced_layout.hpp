#pragma once
// Pure decisions of advanced mode: where the panel goes, when the amber dot shows, which
// tab to select after a switch, and where a help card sits. No widgets involved.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QRectF>
#include <QSizeF>

namespace spiral {

struct ShadingTuning;
struct SoundTuning;
struct TuningTab;

// hidden = standard mode or full screen; docked = in the bottom bar; floating = over the picture.
enum class TuningPanelPlacement { hidden, docked, floating };

inline constexpr double kSidebarWidth = 300;
inline constexpr double kDockedLayoutMinRenderWidth = 1150;  // window width - sidebar
inline constexpr double kPanelHeight = 124;
inline constexpr double kPanelPreferredWidth = 485;

// Where the panel belongs for this window width; nothing when the window leaves no room
// beside the sidebar (keep the current placement then).
std::optional<TuningPanelPlacement> targetPanelPlacement(double windowWidth, bool isAdvancedMode,
                                                         bool isChromeHidden);

// The dot shows only outside advanced mode, and only while a persisted tuning or the speed
// is off its default.
bool advancedModeDotVisible(bool isAdvancedMode, const ShadingTuning& tuning, const SoundTuning& soundTuning,
                            double animationSpeed);

// The effect states the panel compares, keyed by tab name.
using TuningModeStates = std::map<std::string, bool>;
// Index of a tab whose effect was recorded off and is on now; nothing for an empty record.
std::optional<int> tabToAutoSelect(const std::vector<TuningTab>& tabs, const TuningModeStates& recorded,
                                   const TuningModeStates& now);

// Panel frames in their container's coordinates.
// Docked: 11 below the bar's top, 20 from its right end, at least 16 right of the stack.
QRectF dockedPanelFrame(const QRectF& bar, double stackRight);
// Floating: 10 above the bar, centred on the render area, 12 from its left edge at least.
QRectF floatingPanelFrame(const QRectF& renderArea, double barTop);

// The help card beside a slider: W wide (at most 330, 8 from each host edge), covering the
// row and growing upwards, never past the panel's right edge or the host's edges.
struct HelpCardGeometry {
    QRectF card;   // in host coordinates
    QRectF label;  // in card coordinates
};
double helpCardWidth(double hostWidth);
HelpCardGeometry helpCardFrame(const QSizeF& host, const QRectF& panelFrame, const QRectF& sliderInHost,
                               double textHeight);

}  // namespace spiral

namespace spiral {
// The docked layout pins the bar at its current height (146 before its first layout) and
// gives the room the toggle grid, hairline and action row leave between the 13-px top and
// 11-px bottom margins to the gap under the grid; nothing when there is none.
double dockedBarHeight(double currentBarHeight);
double dockedGridExtraSpacing(double barHeight, double lowerRowsHeight, double stackSpacing);
}  // namespace spiral
