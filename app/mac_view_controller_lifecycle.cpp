#include <QEvent>
#include <QTimer>

#include "app/components/bookmarks_feature.hpp"
#include "app/components/picture_export.hpp"
#include "app/components/sound_reactive_mode.hpp"
#include "app/components/palette_feature.hpp"
#include "app/julia_view.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "app/mandelbrot_view.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/share_link.hpp"
#include "engine/mandelbrot_picture.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

namespace {
// A pass that keeps asking for another one (geometry feeding back into itself) stops here.
constexpr int kMaxLayoutPassesInARow = 4;
}  // namespace

void MacViewController::build() {
    if (root_) return;
    // The root view is black (MainLayout paints it so) and takes the picture's view
    // into its render area and the Julia view into its sidebar.
    root_ = new MainLayout(mandelbrotView_, juliaView_);
    root_->setFocusPolicy(Qt::StrongFocus);
    wireChromeControls();
    wireMandelbrotViewCallbacks();
    // Over the picture, under every overlay built after them.
    buildFullScreenChrome();
    loadSettings();
    buildTuningPanel();
    installKeyCommands();
    installRenderContextMenus();
    palettes_->buildListAndBrowser(*root_);
    // Hidden until opened; above the rest of the window.
    buildExplanationsOverlay();
    palettes_->buildExplanations(*root_);
    pictureExport_->build(root_);
    buildBookmarksBrowser();
    bindOnlineLibraryButtons();
    palettes_->reloadCaches();
    bookmarks_->reloadBookmarks();

    // Every launch starts with a new palette in the current (smooth) mode.
    regeneratePalette();
    refreshControlsFromState();

    root_->onLayoutPass = [this] { viewDidLayoutSubviews(); };
    root_->installEventFilter(this);
    mandelbrotView_->installEventFilter(this);
    juliaView_->installEventFilter(this);
    // Last, once the window exists: a lost microphone switches sound mode off.
    soundMode_->installInterruptionHandler();
}

void MacViewController::wireMandelbrotViewCallbacks() {
    SelectionModel& selection = mandelbrotView_->selection();
    // The view dies with the controller's root view, so these never outlive `this`.
    selection.onZoomRequested = [this](RectF pixels) {
        dismissAndStop();
        zoomTo(pixels);
    };
    selection.onZoomHistoryBackRequested = [this] { runViewHistoryAction(&MacViewController::zoomBack); };
    selection.onZoomHistoryForwardRequested = [this] { runViewHistoryAction(&MacViewController::zoomForward); };
    selection.onColorCycleRequested = [this] { runViewHistoryAction(&MacViewController::regeneratePalette); };
    selection.onSelectionChanged = [this](std::optional<RectF>) { dismissAndStop(); };
    wireDragCallbacks();
}

bool MacViewController::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == root_.data()) {
            // "Appeared": once the show has been handled and painted.
            QTimer::singleShot(0, this, [this] { viewDidAppear(); });
        }
        break;
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal:
        // A view's own size, or its screen's pixel ratio, changed.
        if (watched == mandelbrotView_.data() || watched == juliaView_.data()) viewDidLayoutSubviews();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MacViewController::viewDidAppear() {
    hasAppeared_ = true;
    if (root_) {
        root_->activateWindow();
        root_->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (!state_.pendingIncomingURL) return;
    // Consumed before anything else, so the link is handled exactly once.
    const std::string url = *state_.pendingIncomingURL;
    state_.pendingIncomingURL.reset();
    handleShareLink(url);
}

void MacViewController::setPendingIncomingURL(const QString& url) {
    if (url.isEmpty()) {
        state_.pendingIncomingURL.reset();
    } else {
        state_.pendingIncomingURL = url.toStdString();
    }
}

void MacViewController::openIncomingURL(const QString& url) {
    if (url.isEmpty()) return;
    if (!hasAppeared_) {
        setPendingIncomingURL(url);
        return;
    }
    handleShareLink(url.toStdString());
}

void MacViewController::handleShareLink(const std::string& url) {
    // The raw text: a URL class would lower-case the host and mend bad escapes.
    const std::optional<Bookmark> bookmark = readShareLink(url);
    if (!bookmark) return;
    if (!applyBookmark(*bookmark, BookmarkOrigin::link)) return;
    promptAddIncomingBookmark(*bookmark);
}

void MacViewController::viewDidLayoutSubviews() {
    if (inLayoutPass_) {
        layoutPassAgain_ = true;
        return;
    }
    inLayoutPass_ = true;
    for (int pass = 0; pass < kMaxLayoutPassesInARow; ++pass) {
        layoutPassAgain_ = false;
        runLayoutPass();
        if (!layoutPassAgain_) break;
    }
    inLayoutPass_ = false;
}

void MacViewController::runLayoutPass() {
    if (!mandelbrotView_ || !juliaView_) return;
    // Sizes compare in buffer pixels: a new pixel ratio is a new size. An empty view
    // is not recorded, so its next real size still counts as new.
    if (juliaView_->width() > 0 && juliaView_->height() > 0) {
        const PixelSize juliaSize = juliaView_->pixelSizeForBounds();
        if (juliaSize != state_.render.lastKnownJuliaSize) {
            state_.render.lastKnownJuliaSize = juliaSize;
            lastJuliaImage_ = QImage();
            if (!juliaView_->updateBufferSize()) reportBufferFailure();
            renderJulia();
        }
    }
    applyAdvancedLayout();
    if (mandelbrotView_->width() > 0 && mandelbrotView_->height() > 0) {
        const PixelSize size = mandelbrotView_->pixelSizeForBounds();
        if (size != state_.render.lastKnownSize) {
            state_.render.lastKnownSize = size;
            lastImage_ = QImage();
            const bool sized = picture_->resizeBuffers(size);
            mandelbrotView_->pictureResized();
            if (sized) {
                bufferFailureShown_ = false;
            } else {
                reportBufferFailure();
            }
            render();
        }
    }
}

void MacViewController::reportBufferFailure() {
    if (bufferFailureShown_) return;
    bufferFailureShown_ = true;
    services_.alerts.present(okAlert(QStringLiteral("Not Enough Memory"),
        QStringLiteral("There is not enough memory for a picture of this size. Make the window smaller to see "
                       "the picture again.")));
}

void MacViewController::reportJobFailure(const JobFailure& failure) {
    if (failure.outOfMemory) {
        reportBufferFailure();
        return;
    }
    // Any other failure would most likely come back with every render: said once too.
    if (bufferFailureShown_) return;
    bufferFailureShown_ = true;
    QString message = QStringLiteral("The picture could not be computed");
    message += failure.what.empty() ? QStringLiteral(".")
                                    : QStringLiteral(": ") + QString::fromStdString(failure.what) + QLatin1Char('.');
    services_.alerts.present(okAlert(QStringLiteral("Picture Not Finished"), message));
}

}  // namespace spiral
