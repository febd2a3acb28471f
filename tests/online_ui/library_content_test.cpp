// The library published from the repository: every manifest decodes, every entry it names is
// there and reads, and the screens load it and import from it as a web host would serve it.
#include "tests/online/online_fixture.hpp"

#include <QFile>

#include "widgets/readout_format.hpp"
#include "online/entry_url.hpp"
#include "online/ui/online_bookmark_library_view_controller.hpp"
#include "online/online_import.hpp"
#include "online/ui/online_palette_library_view_controller.hpp"
#include "online/remote_bookmark_manifest.hpp"
#include "online/remote_palette_manifest.hpp"

namespace spiral::testing {
namespace {

// The macro must expand to a string literal, as QStringLiteral accepts nothing else. It names the
// folder that holds Spiralmonger, without that part.
const QString libraryRoot = QStringLiteral(SPIRAL_LIBRARY_ROOT);

// A file that can't be opened reads as empty bytes, so a missing file surfaces in the callers as a
// failed decode.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The local path an entry URL points at under the library root.
QString localPath(const QUrl& folder, const std::string& path, const std::string& file) {
    // Going through entryURL applies the same rules an import does, so a manifest path it would
    // refuse fails here. QUrl::path returns decoded text, which turns %20 back into the space used
    // in the name on disk.
    const auto url = entryURL(folder, path, file);
    EXPECT_TRUE(url) << path << "/" << file;
    return url ? libraryRoot + url->path() : QString();
}

// Nothing is requested from this host. Its path is just "/", so the path of an entry address
// matches the file's place below libraryRoot.
const QUrl fakeRoot(QStringLiteral("https://library.example.org/"));

TEST(LibraryContent, BookmarkManifestDecodesAndEveryEntryReads) {
    const QByteArray text = readFile(libraryRoot + QStringLiteral("/Spiralmonger/Bookmarks/manifest.json"));
    const auto manifest = decodeBookmarkManifest(text.toStdString());
    ASSERT_TRUE(manifest);
    ASSERT_GE(manifest->collections.size(), 2u);
    std::set<std::string> keys;
    for (const auto& collection : manifest->collections) {
        EXPECT_FALSE(collection.bookmarks.empty()) << collection.id;
        for (const auto& entry : collection.bookmarks) {
            // The second member of insert's result is false for a key already present. Screens
            // select entries by this key, so two entries sharing one could not be told apart.
            EXPECT_TRUE(keys.insert(entryKey(collection.id, entry.file)).second) << entry.file;
            const QString path = localPath(*locationsUnder(fakeRoot).bookmarks, collection.path, entry.file);
            const auto bookmark = decodeOnlineBookmark(readFile(path));
            ASSERT_TRUE(bookmark) << path.toStdString();
            EXPECT_EQ(bookmark->name, entry.name);
            // The manifest repeats the bounds stored in the record, since cards are drawn before
            // any record is downloaded. The two copies have to be kept in step by hand or by tool,
            // and this catches a drift.
            EXPECT_DOUBLE_EQ(bookmark->xmin, entry.xmin);
            EXPECT_DOUBLE_EQ(bookmark->xmax, entry.xmax);
            EXPECT_FALSE(entry.swatch.empty());
            // A span just short of a power of ten would read "10.0×10²" on its card.
            const std::string zoom = zoomText(4.0 / (entry.xmax - entry.xmin));
            // As an example, a width of 0.00401 gives 4 / 0.00401, about 997.5. That is 9.975
            // times 10², and its mantissa rounds to 10.0 at one decimal.
            EXPECT_FALSE(zoom.starts_with("10.0")) << entry.name << ": " << zoom;
        }
    }
}

TEST(LibraryContent, PaletteManifestDecodesAndEveryMapReads) {
    const QByteArray text = readFile(libraryRoot + QStringLiteral("/Spiralmonger/Palettes/manifest.json"));
    const auto manifest = decodePaletteManifest(text.toStdString());
    ASSERT_TRUE(manifest);
    ASSERT_GE(manifest->collections.size(), 2u);
    for (const auto& collection : manifest->collections) {
        EXPECT_FALSE(collection.palettes.empty()) << collection.id;
        for (const auto& entry : collection.palettes) {
            const QString path = localPath(*locationsUnder(fakeRoot).palettes, collection.path, entry.file);
            EXPECT_TRUE(decodeOnlinePalette(readFile(path))) << path.toStdString();
            // Characters that can't stand in a file name are replaced when a palette is stored.
            // Requiring the name to pass through unchanged means the palette keeps the name shown
            // on its card.
            EXPECT_EQ(PaletteLibrary::sanitizeFileName(QString::fromStdString(entry.name)),
                      QString::fromStdString(entry.name));
        }
    }
}

class ServedLibrary : public OnlineFixture {
protected:
    // Maps the library folder to the server's root, so locationsUnder(server.root()) yields
    // request paths that line up with the files.
    ServedLibrary() { server.serveFolder(libraryRoot, QStringLiteral("/")); }
};

TEST_F(ServedLibrary, BothScreensLoadAndImportFromIt) {
    const auto locations = locationsUnder(server.root());
    auto* bookmarkScreen = new OnlineBookmarkLibraryViewController(client, bookmarks, alerts, locations.bookmarks, {}, &window);
    // Waits for loading to end rather than for success, so a failed load is reported at once by
    // the next check and not after the full timeout.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bookmarkScreen->loadState() != OnlineLibraryScreen::LoadState::loading; }, kWaitMs));
    ASSERT_EQ(bookmarkScreen->loadState(), OnlineLibraryScreen::LoadState::loaded);
    // One entry of every collection, folders with spaces and slashes included.
    const auto manifest = decodeBookmarkManifest(
        readFile(libraryRoot + QStringLiteral("/Spiralmonger/Bookmarks/manifest.json")).toStdString());
    // Taking the front entry needs a collection that isn't empty, which the manifest test above
    // checks for the same file.
    for (const auto& collection : manifest->collections) {
        bookmarkScreen->toggleKey(entryKey(collection.id, collection.bookmarks.front().file));
    }
    bookmarkScreen->handleImportSelected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.presented().empty(); }, kWaitMs));
    EXPECT_EQ(alerts.presented().back().title, QStringLiteral("Imported"));
    // The plain title already means that nothing failed. The count adds that each chosen entry was
    // stored as a bookmark of its own.
    EXPECT_EQ(bookmarks.load().size(), manifest->collections.size());

    auto* paletteScreen = new OnlinePaletteLibraryViewController(client, palettes, alerts, locations.palettes, {}, &window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return paletteScreen->loadState() != OnlineLibraryScreen::LoadState::loading; }, kWaitMs));
    EXPECT_EQ(paletteScreen->loadState(), OnlineLibraryScreen::LoadState::loaded);
}

}  // namespace
}  // namespace spiral::testing
