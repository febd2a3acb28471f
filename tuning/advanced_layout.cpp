/*
 * Works out where the tuning panel and its help card go, whether the advanced mode dot shows and
 * which tab to open after a mode is switched on. The functions keep no state: callers pass in
 * sizes and recorded modes and get back a choice or a frame. The chosen placement decides which of
 * the two panel frame functions applies.
 */
#include "tuning/advanced_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/shading.hpp"
#include "tuning/sound_tuning.hpp"
#include "tuning/tuning_slider_spec.hpp"

namespace spiral {

namespace {
constexpr double kDefaultAnimationSpeed = 0.12;
constexpr double kHelpCardMaxWidth = 330;
constexpr double kHelpCardMargin = 8;
}  // namespace

std::optional<TuningPanelPlacement> targetPanelPlacement(double windowWidth, bool isAdvancedMode,
                                                         bool isChromeHidden) {
    const double renderWidth = windowWidth - kSidebarWidth;
    // Written as a negation so that NaN is caught too. The empty result means no decision is
    // possible yet, which differs from hidden.
    if (!(renderWidth > 0)) return std::nullopt;
    if (!isAdvancedMode || isChromeHidden) return TuningPanelPlacement::hidden;
    return renderWidth >= kDockedLayoutMinRenderWidth ? TuningPanelPlacement::docked : TuningPanelPlacement::floating;
}

bool advancedModeDotVisible(bool isAdvancedMode, const ShadingTuning& tuning, const SoundTuning& soundTuning,
                            double animationSpeed) {
    if (isAdvancedMode) return false;
    return !(tuning == ShadingTuning::defaults() && soundTuning == SoundTuning{} &&
             animationSpeed == kDefaultAnimationSpeed);
}

std::optional<int> tabToAutoSelect(const std::vector<TuningTab>& tabs, const TuningModeStates& recorded,
                                   const TuningModeStates& now) {
    if (recorded.empty()) return std::nullopt;
    for (const auto& [name, isOn] : now) {
        if (!isOn) continue;
        const auto before = recorded.find(name);
        // A mode missing from the record does not count as newly switched on; it must have been
        // recorded as off.
        if (before == recorded.end() || before->second) continue;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i].name == name) return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

QRectF dockedPanelFrame(const QRectF& bar, double stackRight) {
    const double right = bar.right() - 20;
    // The right edge is fixed and the panel shrinks from the left: with bar.right() 1000 and
    // stackRight 600, at most 980 - 616 = 364 remains.
    const double width = std::max(0.0, std::min(kPanelPreferredWidth, right - (stackRight + 16)));
    return QRectF(right - width, bar.top() + 11, width, kPanelHeight);
}

QRectF floatingPanelFrame(const QRectF& renderArea, double barTop) {
    const double width = std::max(0.0, std::min(kPanelPreferredWidth, renderArea.width() - 24));
    return QRectF(renderArea.center().x() - width / 2, barTop - 10 - kPanelHeight, width, kPanelHeight);
}

double helpCardWidth(double hostWidth) { return std::min(hostWidth - 2 * kHelpCardMargin, kHelpCardMaxWidth); }

HelpCardGeometry helpCardFrame(const QSizeF& host, const QRectF& panelFrame, const QRectF& sliderInHost,
                               double textHeight) {
    const double w = helpCardWidth(host.width());
    const double t = std::ceil(textHeight);
    const double h = t + 20;
    const double rightLimit = std::min(std::max(panelFrame.right(), 16 + w), host.width() - kHelpCardMargin);
    // Example: host width 800, panel right 500 and slider left 100 give w = 330, a right limit of
    // 500 and x = min(170, 92) = 92. A slider further right stops the card at 170.
    const double x = std::min(rightLimit - w, std::max(sliderInHost.left() - kHelpCardMargin, kHelpCardMargin));
    const double y = std::max(sliderInHost.bottom() + 6 - h, kHelpCardMargin);
    return {QRectF(x, y, w, h), QRectF(12, 10, w - 24, t)};
}

}  // namespace spiral

namespace spiral {
double dockedBarHeight(double currentBarHeight) { return currentBarHeight > 0 ? currentBarHeight : 146; }

double dockedGridExtraSpacing(double barHeight, double lowerRowsHeight, double stackSpacing) {
    // Bar 146, rows 80 and spacing 10 leave 146 - 24 - 80 - 20 = 22.
    const double slack = (barHeight - 24) - lowerRowsHeight - 2 * stackSpacing;
    return slack > 0 ? slack : 0;
}
}  // namespace spiral
