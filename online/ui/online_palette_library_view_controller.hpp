#pragma once
// The online palette library screen: the palette library's collections as cards (caption and
// swatch strip); imports are saved into the user's palette folder under the next free safe form
// of each entry's name.
#include <optional>

#include "online/ui/online_library_screen.hpp"
#include "online/remote_palette_manifest.hpp"

namespace spiral {

class PaletteLibrary;

class OnlinePaletteLibraryViewController final : public OnlineLibraryScreen {
    Q_OBJECT
public:
    // Covers `parent`, hidden until present(); the manifest request starts at once. The client
    // and the store are the application's and must outlive every batch this screen starts.
    OnlinePaletteLibraryViewController(OnlineLibraryClient& client, PaletteLibrary& store, AlertPresenter& alerts,
                                        std::optional<QUrl> base, std::function<void(int)> onFinishedImporting,
                                        QWidget* parent);

protected:
    std::optional<OnlineListing> acceptManifest(const QByteArray& body) override;
    std::vector<ImportItem> importItems(const std::set<std::string>& keys) override;
    qint64 entryByteCap() const override;
    OnlineImportSummary summaryFor(ImportCounts counts) const override;

private:
    PaletteLibrary& store_;
    RemotePaletteManifest manifest_;
};

}  // namespace spiral
