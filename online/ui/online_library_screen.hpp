#pragma once
// The full-window online library screen shared by bookmarks and palettes: a close button and
// "ONLINE LIBRARY" on top, the collections' credit line, the card grid in the collections'
// sections, and an import bar at the bottom ("N SELECTED", "IMPORT SELECTED"). It fetches the
// manifest when started and again on "TRY AGAIN"; a click on a card selects or deselects its
// entry; the import button starts one batch of the selected entries, which carries on if the
// screen closes. Closing (the close button, "‹ BACK" or Escape) slides the screen away, then
// reports the number imported during the visit once and deletes the screen; a batch still
// running then reports its own count to the same callback when it ends (no summary alert).
//
// Nothing here blocks: every fetch and every stored entry arrives through the event loop.
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPointer>
#include <QPropertyAnimation>
#include <QUrl>

#include "online/import_batch.hpp"
#include "online/online_failure.hpp"
#include "online/online_listing.hpp"

class QLabel;
class QAbstractButton;
class QPushButton;
class QGraphicsOpacityEffect;

namespace spiral {

class AlertPresenter;
class BusySpinner;
class CardGridView;
class OnlineEntryModel;
class OnlineLibraryClient;
class TextLinkButton;
class BookmarkCardDelegate;

inline const QString kOnlineLibraryUnreachableMessage = manifestFailureText(OnlineFailure::connection);
inline const QString kOnlineLibraryEmptyMessage = QStringLiteral("This library is empty right now.");

class OnlineLibraryScreen : public QWidget {
    Q_OBJECT
public:
    enum class LoadState { loading, failed, loaded };

    ~OnlineLibraryScreen() override;

    // How long the screen takes to slide up on present() and down on closing; 0 is at once.
    void setSlideDuration(int milliseconds) { slideDuration_ = milliseconds; }

    // Raises the screen over its parent's other children, slides it up from the bottom edge
    // and takes the focus.
    void present();
    // Adds the presenter's "‹ BACK" button (top right); it closes like the close button.
    void installBackButton();

    void handleRetry();
    void handleImportSelected();
    void handleClose();
    // Selects or deselects one entry key (what a click on its card does).
    void toggleKey(const std::string& key);

    LoadState loadState() const { return loadState_; }
    QString statusText() const;
    QString creditText() const;
    bool isCreditShown() const;
    QString selectedCountText() const;
    bool isImportEnabled() const;
    double importButtonOpacity() const;
    QString importButtonTitle() const;
    bool isImporting() const { return isImporting_; }
    // Closing has begun (the screen is sliding away or gone); it takes no more input.
    bool isClosing() const { return dismissed_; }
    int totalImportedThisVisit() const { return totalImportedThisVisit_; }
    const std::set<std::string>& selectedKeys() const { return selectedKeys_; }
    CardGridView* grid() const { return grid_; }
    OnlineEntryModel* entryModel() const { return model_; }
    QAbstractButton* closeButton() const;
    QAbstractButton* retryButton() const;
    QAbstractButton* importButton() const;
    QAbstractButton* backButton() const;

protected:
    // `base` is the library folder (absent: unreachable). `onFinishedImporting` is told the
    // visit's total after each dismissal. The subclass calls start() once it is built.
    OnlineLibraryScreen(OnlineLibraryClient& client, AlertPresenter& alerts, std::optional<QUrl> base,
                        std::function<void(int)> onFinishedImporting, QWidget* parent);

    void start();

    // Decodes a manifest body and keeps it for importItems(); nothing when it does not decode.
    virtual std::optional<OnlineListing> acceptManifest(const QByteArray& body) = 0;
    // The batch for the selected keys, in the order of the grid.
    virtual std::vector<ImportItem> importItems(const std::set<std::string>& keys) = 0;
    virtual qint64 entryByteCap() const = 0;
    virtual OnlineImportSummary summaryFor(ImportCounts counts) const = 0;

    const std::optional<QUrl>& baseURL() const { return base_; }
    const OnlineLibraryClient& client() const { return client_; }

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fetchManifest();
    void handleManifestResult(OnlineListing listing);
    void showManifestFailure(OnlineFailure failure);
    void applyLoadState();
    void updateImportBar();
    void finishImport(ImportCounts counts);
    void showImportSummary(ImportCounts counts);
    void layoutViews();
    void slideTo(int y, std::function<void()> done);

    OnlineLibraryClient& client_;
    AlertPresenter& alerts_;
    std::optional<QUrl> base_;
    const std::function<void(int)> onFinishedImporting_;

    LoadState loadState_ = LoadState::loading;
    QString failureMessage_;
    std::set<std::string> selectedKeys_;
    bool isImporting_ = false;
    int totalImportedThisVisit_ = 0;
    bool dismissed_ = false;
    int slideDuration_ = 220;
    QPointer<QPropertyAnimation> slide_;
    QPointer<QWidget> previousFocus_;  // where the keyboard was before present()

    QAbstractButton* closeButton_ = nullptr;
    QLabel* navTitleLabel_ = nullptr;
    QLabel* creditLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    TextLinkButton* retryButton_ = nullptr;
    TextLinkButton* backButton_ = nullptr;
    BusySpinner* activityIndicator_ = nullptr;
    CardGridView* grid_ = nullptr;
    OnlineEntryModel* model_ = nullptr;
    BookmarkCardDelegate* delegate_ = nullptr;
    QWidget* importBar_ = nullptr;
    QWidget* importBarHairline_ = nullptr;
    QLabel* selectedCountLabel_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QGraphicsOpacityEffect* importButtonOpacity_ = nullptr;
    BusySpinner* importActivityIndicator_ = nullptr;
};

}  // namespace spiral
