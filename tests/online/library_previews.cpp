// Renders every bookmark file of the repository's library/ to <folder>/<name>.png at 650 x 405,
// so the published set can be looked at without the window. Not a test: run by hand.
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include "bookmarks/bookmark_json.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "engine/parallel.hpp"
#include "engine/relief.hpp"
#include "engine/render_job.hpp"

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 405;

QImage render(const spiral::Bookmark& b, spiral::Executor& executor) {
    const std::optional<spiral::AppliedBookmark> applied = spiral::applicationOf(b);
    spiral::RenderInputs in;
    in.width = kWidth;
    in.height = kHeight;
    in.viewport = spiral::Viewport{applied->xmin, applied->xmax, applied->ymin, applied->ymax};
    in.colorTable = applied->colorTable;
    in.frequency = applied->frequency;
    in.cycleOffset = applied->cycleOffset;
    in.demEnabled = applied->demEnabled;
    in.trapsEnabled = applied->trapsEnabled;
    in.glowEnabled = applied->glowEnabled;
    in.reliefEnabled = applied->reliefEnabled;
    in.tuning = applied->tuning;
    in.reliefLight = applied->reliefLight;
    const spiral::RenderSnapshot snapshot = spiral::makeRenderSnapshot(in, 1, spiral::Clock::now());
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    std::vector<spiral::PixelExtendedData> data(static_cast<size_t>(kWidth) * kHeight);
    executor.parallelRowsBlocking(kHeight, [&](int j) {
        const spiral::RenderedRow row = spiral::renderRow(snapshot, j);
        std::copy(row.rgba.begin(), row.rgba.end(), rgba.begin() + static_cast<ptrdiff_t>(j) * kWidth * 4);
        std::copy(row.data.begin(), row.data.end(), data.begin() + static_cast<ptrdiff_t>(j) * kWidth);
    });
    if (in.reliefEnabled) {
        const std::vector<float> heights = spiral::reliefElevation(data.data(), data.size(), snapshot.maxIterations);
        const spiral::ReliefPassParams params =
            spiral::reliefPassParams(snapshot.lightX, snapshot.lightY, snapshot.lightZ, snapshot.drama, in.tuning);
        spiral::applyReliefPass(params, kWidth, kHeight, heights.data(), rgba.data(), &executor);
    }
    return QImage(rgba.data(), kWidth, kHeight, kWidth * 4, QImage::Format_RGBX8888).copy();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/library-previews");
    QDir().mkpath(folder);
    spiral::Executor executor;
    std::vector<spiral::Bookmark> list;
    QDirIterator files(QStringLiteral(SPIRAL_LIBRARY_ROOT "/Spiralmonger/Bookmarks"), {QStringLiteral("*.json")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (auto bookmark = spiral::decodeBookmark(file.readAll().toStdString())) list.push_back(*bookmark);
    }
    for (const spiral::Bookmark& b : list) {
        const QString path = QDir(folder).filePath(QString::fromStdString(b.name) + QStringLiteral(".png"));
        if (!render(b, executor).save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return list.empty() ? 1 : 0;
}
