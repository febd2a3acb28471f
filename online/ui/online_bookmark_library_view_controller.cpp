/*
 * Fills in the bookmark side of the shared online library screen, from decoding the manifest to
 * wording the summary; the decoded manifest is kept so that a later import builds its items from
 * the entries last accepted.
 */
#include "online/ui/online_bookmark_library_view_controller.hpp"

#include "online/online_import.hpp"
#include "online/online_library_client.hpp"

namespace spiral {

OnlineBookmarkLibraryViewController::OnlineBookmarkLibraryViewController(
    OnlineLibraryClient& client, BookmarkLibrary& store, AlertPresenter& alerts, std::optional<QUrl> base,
    std::function<void(int)> onFinishedImporting, QWidget* parent)
    : OnlineLibraryScreen(client, alerts, std::move(base), std::move(onFinishedImporting), parent), store_(store) {
    setObjectName(QStringLiteral("onlineBookmarkLibrary"));
    // Runs once manifest_ exists, because the reply is decoded by acceptManifest(), which writes
    // to it.
    start();
}

std::optional<OnlineListing> OnlineBookmarkLibraryViewController::acceptManifest(const QByteArray& body) {
    auto manifest = decodeBookmarkManifest(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    if (!manifest) return std::nullopt;
    // Reached only after a successful decode, so a bad body leaves the earlier manifest in place.
    manifest_ = std::move(*manifest);
    return listingOf(manifest_);
}

std::vector<ImportItem> OnlineBookmarkLibraryViewController::importItems(const std::set<std::string>& keys) {
    return bookmarkImportItems(manifest_, baseURL(), keys, store_);
}

qint64 OnlineBookmarkLibraryViewController::entryByteCap() const {
    return client().limits().maxBookmarkBytes;
}

OnlineImportSummary OnlineBookmarkLibraryViewController::summaryFor(ImportCounts counts) const {
    return importSummary(counts, QStringLiteral("bookmark"), QStringLiteral("My Bookmarks"));
}

}  // namespace spiral
