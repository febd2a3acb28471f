/*
 * Supplies the palette side of the online library screen: a downloaded manifest is decoded into a
 * listing, and the chosen keys become import items. The decoded manifest stays in manifest_, which
 * importItems() reads later, so a manifest must have been accepted before keys mean anything.
 */
#include "online/ui/online_palette_library_view_controller.hpp"

#include "online/online_import.hpp"
#include "online/online_library_client.hpp"

namespace spiral {

OnlinePaletteLibraryViewController::OnlinePaletteLibraryViewController(
    OnlineLibraryClient& client, PaletteLibrary& store, AlertPresenter& alerts, std::optional<QUrl> base,
    std::function<void(int)> onFinishedImporting, QWidget* parent)
    : OnlineLibraryScreen(client, alerts, std::move(base), std::move(onFinishedImporting), parent), store_(store) {
    setObjectName(QStringLiteral("onlinePaletteLibrary"));
    // Runs in this constructor because virtual calls made while the base is being built would not
    // reach the overrides here.
    start();
}

std::optional<OnlineListing> OnlinePaletteLibraryViewController::acceptManifest(const QByteArray& body) {
    auto manifest = decodePaletteManifest(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    // A body that doesn't decode leaves the earlier manifest_ in place.
    if (!manifest) return std::nullopt;
    manifest_ = std::move(*manifest);
    return listingOf(manifest_);
}

std::vector<ImportItem> OnlinePaletteLibraryViewController::importItems(const std::set<std::string>& keys) {
    return paletteImportItems(manifest_, baseURL(), keys, store_);
}

qint64 OnlinePaletteLibraryViewController::entryByteCap() const {
    return client().limits().maxPaletteBytes;
}

OnlineImportSummary OnlinePaletteLibraryViewController::summaryFor(ImportCounts counts) const {
    return importSummary(counts, QStringLiteral("palette"), QStringLiteral("My Palettes"));
}

}  // namespace spiral
