#pragma once
// The online bookmark library screen: the bookmark library's collections as bookmark cards
// (caption, swatch strip, zoom); imports are saved into the user's bookmark store under the
// next free form of each record's own name.
#include <optional>

#include "online/ui/online_library_screen.hpp"
#include "online/remote_bookmark_manifest.hpp"

namespace spiral {

class BookmarkLibrary;

class OnlineBookmarkLibraryViewController final : public OnlineLibraryScreen {
    Q_OBJECT
public:
    // Covers `parent`, hidden until present(); the manifest request starts at once. The client
    // and the store are the application's and must outlive every batch this screen starts.
    OnlineBookmarkLibraryViewController(OnlineLibraryClient& client, BookmarkLibrary& store, AlertPresenter& alerts,
                                        std::optional<QUrl> base, std::function<void(int)> onFinishedImporting,
                                        QWidget* parent);

protected:
    std::optional<OnlineListing> acceptManifest(const QByteArray& body) override;
    std::vector<ImportItem> importItems(const std::set<std::string>& keys) override;
    qint64 entryByteCap() const override;
    OnlineImportSummary summaryFor(ImportCounts counts) const override;

private:
    BookmarkLibrary& store_;
    RemoteBookmarkManifest manifest_;
};

}  // namespace spiral
