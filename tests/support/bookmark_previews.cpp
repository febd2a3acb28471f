/*
 * Renders bookmarks to PNG files with the engine alone. A bookmark becomes render inputs and then
 * a snapshot, from which the rows are computed in parallel into one RGBA buffer and one array of
 * per-pixel data. Relief, when on, is a second pass that changes the RGBA buffer using heights
 * derived from that data. One executor serves all pictures of a run.
 */
#include "tests/support/bookmark_previews.hpp"

#include <QDir>

#include <cstdio>
#include <optional>

#include "bookmarks/bookmark_lists.hpp"
#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "engine/render_job.hpp"

namespace spiral {

QImage renderBookmarkPreview(const Bookmark& bookmark, Executor& executor) {
    const std::optional<AppliedBookmark> applied = applicationOf(bookmark);
    if (!applied) return {};
    RenderInputs in;
    in.width = previewWidth;
    in.height = previewHeight;
    in.viewport = Viewport{applied->xmin, applied->xmax, applied->ymin, applied->ymax};
    in.colorTable = applied->colorTable;
    in.frequency = applied->frequency;
    in.cycleOffset = applied->cycleOffset;
    in.effects = applied->effects;
    in.tuning = applied->tuning;
    in.reliefLight = applied->reliefLight;
    const RenderSnapshot snapshot = makeRenderSnapshot(in, 1, Clock::now());
    const size_t pixels = static_cast<size_t>(previewWidth) * previewHeight;
    std::vector<uint8_t> rgba(pixels * 4);
    std::vector<PixelExtendedData> data(pixels);
    executor.parallelRowsBlocking(previewHeight, [&](int j) {
        const RenderedRow row = renderRow(snapshot, j);
        // Each row writes only its own slice, so the parallel callbacks need no lock. At 650
        // pixels a row, row 2 starts at byte 5200 of rgba and at element 1300 of data.
        std::copy(row.rgba.begin(), row.rgba.end(), rgba.begin() + static_cast<ptrdiff_t>(j) * previewWidth * 4);
        std::copy(row.data.begin(), row.data.end(), data.begin() + static_cast<ptrdiff_t>(j) * previewWidth);
    });
    if (in.effects.reliefEnabled) {
        // The heights come from the whole data array, so this has to follow the blocking call
        // above, which returns once the rows are done.
        const std::vector<float> heights = reliefElevation(data.data(), data.size(), snapshot.maxIterations);
        const ReliefPassParams params =
            reliefPassParams(snapshot.lightX, snapshot.lightY, snapshot.lightZ, snapshot.drama, in.tuning);
        applyReliefPass(params, previewWidth, previewHeight, heights.data(), rgba.data(), &executor);
    }
    // The QImage built here only wraps the local buffer; copy() gives the caller pixels of its own
    // that outlive rgba. The RGBX format ignores the fourth byte, so the picture is opaque.
    return QImage(rgba.data(), previewWidth, previewHeight, previewWidth * 4, QImage::Format_RGBX8888).copy();
}

int writeBookmarkPreviews(const std::vector<Bookmark>& bookmarks, const QString& folder) {
    QDir().mkpath(folder);
    Executor executor;
    for (const Bookmark& b : bookmarks) {
        const QString path = QDir(folder).filePath(QString::fromStdString(b.name) + QStringLiteral(".png"));
        const QImage picture = renderBookmarkPreview(b, executor);
        // The first failure ends the run; pictures saved before it stay in the folder.
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return bookmarks.empty() ? 1 : 0;
}

}  // namespace spiral
