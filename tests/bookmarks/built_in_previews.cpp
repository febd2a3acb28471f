// Renders every built-in bookmark with the engine to <folder>/<name>.png at 650 x 405,
// so the set can be looked at without the window. Not a test: run by hand.
#include <QCoreApplication>

#include "bookmarks/bookmark_lists.hpp"
#include "tests/support/bookmark_previews.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/built-in-previews");
    return spiral::writeBookmarkPreviews(spiral::loadBuiltInBookmarks(), folder);
}
