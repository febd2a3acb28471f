/*
 * Chooses the next view of an automatic zoom from one rendered frame. autoStepTarget has
 * autoCandidates scan the records inside the margins for the smallest distances, draws one of them
 * and then a zoom factor from the random source, and passes the pixel to autoStepViewport for the
 * new bounds. Nothing is kept between calls, so the records must hold width x height entries
 * rendered for the very view passed as current.
 */
#include "explorer/auto_explore.hpp"

#include <cmath>
#include <utility>

#include "explorer/explorer_state.hpp"

namespace spiral {

namespace {

// Descending by distance; an entry moves forward only past strictly smaller distances,
// so equal distances keep their scan order.
void sortByDistanceDescending(std::vector<AutoCandidate>& list) {
    for (size_t j = 1; j < list.size(); ++j) {
        for (size_t k = j; k > 0 && list[k - 1].distance < list[k].distance; --k) std::swap(list[k - 1], list[k]);
    }
}

// The full list's largest entry gives way to a strictly smaller distance, which then
// sinks to its place.
void replaceLargest(std::vector<AutoCandidate>& list, AutoCandidate candidate) {
    // Needs a non-empty list in descending order. Putting 5 in place of the 9 in {9, 7, 4} gives
    // {5, 7, 4}, and one swap restores {7, 5, 4}.
    list[0] = candidate;
    for (size_t k = 0; k + 1 < list.size() && list[k + 1].distance > list[k].distance; ++k) {
        std::swap(list[k], list[k + 1]);
    }
}

}  // namespace

AutoMargins autoMargins(int width, int height) {
    return AutoMargins{static_cast<int>(width * ExplorerConstants::autoTargetMargin),
                       static_cast<int>(height * ExplorerConstants::autoTargetMargin)};
}

std::vector<AutoCandidate> autoCandidates(const PixelExtendedData* records, int width, int height,
                                          int32_t ceiling, int count) {
    std::vector<AutoCandidate> list;
    if (records == nullptr || width <= 0 || height <= 0 || count <= 0) return list;
    const AutoMargins m = autoMargins(width, height);
    if (m.x >= width - m.x || m.y >= height - m.y) return list;
    const size_t capacity = static_cast<size_t>(count);
    list.reserve(capacity);
    const double ceilingValue = ceiling;
    for (int y = m.y; y < height - m.y; ++y) {
        for (int x = m.x; x < width - m.x; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            // A NaN in either field fails its comparison, so the negated test below skips that
            // record too.
            const PixelExtendedData& r = records[i];
            // Escaped points only: interior points carry the ceiling and no distance.
            if (!(static_cast<double>(r.nu) < ceilingValue && r.distance > 0)) continue;
            if (list.size() < capacity) {
                list.push_back(AutoCandidate{i, r.distance});
                // Sorting waits until the list is full; from then on list[0] is the largest
                // distance kept, which the test below and replaceLargest both rely on.
                if (list.size() == capacity) sortByDistanceDescending(list);
            } else if (r.distance < list[0].distance) {
                replaceLargest(list, AutoCandidate{i, r.distance});
            }
        }
    }
    return list;
}

Viewport autoStepViewport(const Viewport& current, int px, int py, int width, int height, double step) {
    // The pixel's top-left corner, without a half-pixel offset.
    const double cx = current.xmin + px * (current.xmax - current.xmin) / width;
    const double halfWidth = (current.xmax - current.xmin) / (2 * step);
    const double zoom = ExplorerConstants::initialWidth / (2 * halfWidth);
    // A width that has shrunk to zero makes the zoom infinite or NaN; a NaN fails the first
    // comparison, hence the second test.
    if (zoom >= ExplorerConstants::autoMaxZoomFactor || !std::isfinite(zoom)) {
        return Viewport{ExplorerConstants::defaultXmin, ExplorerConstants::defaultXmax, ExplorerConstants::defaultYmin,
                        ExplorerConstants::defaultYmax};
    }
    // Rows count downwards while y grows upwards: with y from -1.5 to 1.5 and 300 rows, row 75
    // lies at 1.5 - 0.75 = 0.75.
    const double cy = current.ymax - py * (current.ymax - current.ymin) / height;
    const double halfHeight = (current.ymax - current.ymin) / (2 * step);
    return Viewport{cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight};
}

std::optional<Viewport> autoStepTarget(const PixelExtendedData* records, int width, int height, int32_t ceiling,
                                       const Viewport& current, const RandomSource& random) {
    const std::vector<AutoCandidate> list =
        autoCandidates(records, width, height, ceiling, ExplorerConstants::autoTopCandidateCount);
    if (list.empty()) return std::nullopt;
    // The pick is drawn before the zoom factor; swapping the two draws would change the result for
    // the same random sequence. With width 800, index 1605 is column 5 of row 2.
    const size_t index = list[uniformIndex(random, list.size())].index;
    const int px = static_cast<int>(index % static_cast<size_t>(width));
    const int py = static_cast<int>(index / static_cast<size_t>(width));
    const ClosedRange& range = ExplorerConstants::autoZoomStepRange;
    const double step = uniformClosed(random, range.lower, range.upper);
    return autoStepViewport(current, px, py, width, height, step);
}

}  // namespace spiral
