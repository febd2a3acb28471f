// Renders every bookmark file of the repository's library/ to <folder>/<name>.png at 650 x 405,
// so the published set can be looked at without the window. Not a test: run by hand.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

#include <vector>

#include "bookmarks/bookmark_json.hpp"
#include "tests/support/bookmark_previews.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/library-previews");
    std::vector<spiral::Bookmark> list;
    QDirIterator files(QStringLiteral(SPIRAL_LIBRARY_ROOT "/Spiralmonger/Bookmarks"), {QStringLiteral("*.json")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        if (auto bookmark = spiral::decodeBookmark(file.readAll().toStdString())) list.push_back(*bookmark);
    }
    return spiral::writeBookmarkPreviews(list, folder);
}
