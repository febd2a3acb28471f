/*
 * Runs one visit to an online library, from the manifest request to the closing report. The
 * manifest reply sets loadState_, and applyLoadState() turns that into the spinner, the message
 * with its retry button, or the grid. Clicks on cards change selectedKeys_, which drives both the
 * marks in the model and the import bar. An import hands its items to a batch and comes back
 * through finishImport() while the screen is there to receive it. Closing is one-way: dismissed_
 * is set, the screen slides off, and only then does it report its total and delete itself.
 */
#include "online/ui/online_library_screen.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "bookmarks/ui/bookmark_card.hpp"
#include "online/ui/busy_spinner.hpp"
#include "online/entry_url.hpp"
#include "online/ui/online_entry_model.hpp"
#include "online/online_library_client.hpp"
#include "platform/alert_presenter.hpp"

namespace spiral {

namespace {

// The close button: a thin cross, white at alpha 0.7, brighter while hovered.
class CloseCrossButton final : public QAbstractButton {
public:
    explicit CloseCrossButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        // Repaints the button when the pointer enters or leaves; paintEvent() picks its alpha from
        // underMouse() and would otherwise keep the old look.
        setAttribute(Qt::WA_Hover);
        setAccessibleName(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(chromeWhite(underMouse() ? 0.95 : 0.7), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = QRectF(rect()).center();
        constexpr double half = 6.5;
        painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
        painter.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
    }
};

QLabel* makeLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    // A label guesses between plain and rich text by default. The credit line comes from a fetched
    // manifest, so any markup in it is shown as typed.
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, color);
    return label;
}

constexpr int closeSize = 44;
constexpr int closeInset = 4;
constexpr int gridSide = 16;
constexpr int barButtonHeight = 44;
constexpr int barPadding = 10;
// The leading 1 is the hairline on top: 1 + 10 + 44 + 10 = 65 pixels.
constexpr int barHeight = 1 + barPadding + barButtonHeight + barPadding;

}  // namespace

OnlineLibraryScreen::OnlineLibraryScreen(OnlineLibraryClient& client, AlertPresenter& alerts, std::optional<QUrl> base,
                                         std::function<void(int)> onFinishedImporting, QWidget* parent)
    : QWidget(parent),
      client_(client),
      alerts_(alerts),
      base_(std::move(base)),
      onFinishedImporting_(std::move(onFinishedImporting)) {
    setObjectName(QStringLiteral("onlineLibraryScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Lets the screen itself hold the keyboard, so Escape reaches keyPressEvent() before any child
    // has been clicked.
    setFocusPolicy(Qt::StrongFocus);

    // Header.
    closeButton_ = new CloseCrossButton(this);
    connect(closeButton_, &QAbstractButton::clicked, this, &OnlineLibraryScreen::handleClose);
    navTitleLabel_ = makeLabel(this, chromeFont(12, 2.5), chromeWhite(0.88));
    navTitleLabel_->setText(QStringLiteral("ONLINE LIBRARY"));
    creditLabel_ = makeLabel(this, chromeFont(9, 1.2), chromeWhite(0.4));
    creditLabel_->hide();
    statusLabel_ = makeLabel(this, systemFontAt(QFontDatabase::GeneralFont, 13), chromeWhite(0.5));
    statusLabel_->setWordWrap(true);
    statusLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    retryButton_ = new TextLinkButton(QStringLiteral("TRY AGAIN"), 11, 1.5, chromeWhite(0.78), this);
    retryButton_->onTap = [this] { handleRetry(); };
    retryButton_->hide();
    activityIndicator_ = new BusySpinner(chromeWhite(0.6), this);

    // Grid, above the header views.
    model_ = new OnlineEntryModel(this);
    delegate_ = new BookmarkCardDelegate(this);
    grid_ = new CardGridView(this);
    grid_->setObjectName(QStringLiteral("onlineLibraryGrid"));
    grid_->setLayoutPolicy(onlineGridPolicy());
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->setHeaderPainter([](QPainter& painter, const QRect& rect, const QModelIndex& section) {
        paintBookmarkSectionHeader(painter, rect, section.data(Qt::DisplayRole).toString());
    });
    auto toggle = [this](const QModelIndex& index) {
        if (const ListingCard* card = model_->cardAt(index)) toggleKey(card->key);
    };
    // A quick second click is a second toggle, not an "open".
    connect(grid_, &CardGridView::clicked, this, toggle);
    connect(grid_, &CardGridView::doubleClicked, this, toggle);
    connect(grid_, &CardGridView::activated, this, toggle);

    // Import bar, over the grid's foot.
    importBar_ = new QWidget(this);
    importBar_->setObjectName(QStringLiteral("onlineLibraryImportBar"));
    importBar_->setAutoFillBackground(true);
    QPalette bar = importBar_->palette();
    bar.setColor(QPalette::Window, QColor::fromRgbF(0, 0, 0, 0.9f));
    importBar_->setPalette(bar);
    importBarHairline_ = new QWidget(importBar_);
    importBarHairline_->setAutoFillBackground(true);
    QPalette line = importBarHairline_->palette();
    line.setColor(QPalette::Window, chromeWhite(0.14));
    importBarHairline_->setPalette(line);
    selectedCountLabel_ = makeLabel(importBar_, chromeFont(12), chromeWhite(0.6));
    importButton_ = new QPushButton(importBar_);
    importButton_->setObjectName(QStringLiteral("onlineLibraryImportButton"));
    importButton_->setFont(chromeFont(12, 1.5));
    importButton_->setCursor(Qt::PointingHandCursor);
    importButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(255,255,255,31); color: rgba(255,255,255,235); border: none;"
        " border-radius: 6px; padding: 0 18px; }"
        "QPushButton:hover { background: rgba(255,255,255,46); }"));
    importButton_->setAccessibleName(QStringLiteral("Import selected"));
    connect(importButton_, &QPushButton::clicked, this, &OnlineLibraryScreen::handleImportSelected);
    // The style sheet has no rule for the disabled state, so updateImportBar() dims the button
    // through this effect.
    importButtonOpacity_ = new QGraphicsOpacityEffect(importButton_);
    importButton_->setGraphicsEffect(importButtonOpacity_);
    importActivityIndicator_ = new BusySpinner(chromeWhite(0.8), importBar_);

    if (parent != nullptr) {
        setGeometry(parent->rect());
        // No layout manages the screen; eventFilter() watches the parent's resizes to keep
        // covering it.
        parent->installEventFilter(this);
    }
    // These come after every view above is built, since they and layoutViews() use them without
    // null checks. Only backButton_ may still be null.
    applyLoadState();
    updateImportBar();
    // An explicit hide keeps Qt from showing this child along with its parent before present() is
    // called.
    hide();
}

OnlineLibraryScreen::~OnlineLibraryScreen() {
    if (parentWidget() != nullptr) parentWidget()->removeEventFilter(this);
}

void OnlineLibraryScreen::start() {
    fetchManifest();
}

void OnlineLibraryScreen::present() {
    if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
    raise();
    // Starts just below the parent's visible area: a screen 600 high begins at y = 600 and slides
    // up to 0.
    if (slideDuration_ > 0) move(0, height());
    show();
    // The keyboard goes back where it was (a browser's grid, say) when the screen closes.
    if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && !isAncestorOf(focused)) {
        previousFocus_ = focused;
    }
    setFocus(Qt::OtherFocusReason);
    slideTo(0, {});
}

void OnlineLibraryScreen::slideTo(int y, std::function<void()> done) {
    // stop() does not emit finished, so the interrupted slide's done never runs. Closing during
    // the opening slide loses nothing, because present() passes an empty one.
    if (slide_) slide_->stop();
    // Also taken when the screen is already at y, so done still runs without an animation.
    if (slideDuration_ <= 0 || pos().y() == y) {
        move(0, y);
        // Always a later turn, as an animation's end would be.
        QTimer::singleShot(0, this, [done = std::move(done)] {
            if (done) done();
        });
        return;
    }
    slide_ = new QPropertyAnimation(this, "pos", this);
    slide_->setDuration(slideDuration_);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // No start value is set, so the slide begins wherever the screen is now: closed while opening
    // at y = 200, it turns back from 200 without a jump.
    slide_->setEndValue(QPoint(0, y));
    connect(slide_, &QPropertyAnimation::finished, this, [done = std::move(done)] {
        if (done) done();
    });
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void OnlineLibraryScreen::installBackButton() {
    // A second call must not leave two buttons on top of each other.
    if (backButton_ != nullptr) return;
    backButton_ = new TextLinkButton(QStringLiteral("‹ BACK"), 9.5, 1.0, accentAmber(), this);
    backButton_->setObjectName(QStringLiteral("onlineLibraryBackButton"));
    backButton_->onTap = [this] { handleClose(); };
    // Qt does not show a child added to a parent that is already visible, so this is needed if the
    // screen has been presented.
    backButton_->show();
    layoutViews();
}

void OnlineLibraryScreen::fetchManifest() {
    // Set before the request goes out, so that handleRetry() refuses a second fetch while this one
    // runs.
    loadState_ = LoadState::loading;
    applyLoadState();
    // The screen is the context: closing it aborts this request, and only this one.
    client_.get(manifestURL(base_), client_.limits().maxManifestBytes, this, [this](FetchOutcome outcome) {
        // A missing body and a body that does not decode both leave listing empty and take the
        // failure path; failureOf() picks the reason from the outcome.
        std::optional<OnlineListing> listing = outcome.body ? acceptManifest(*outcome.body) : std::nullopt;
        if (listing) {
            handleManifestResult(std::move(*listing));
        } else {
            showManifestFailure(failureOf(outcome));
        }
    });
}

void OnlineLibraryScreen::showManifestFailure(OnlineFailure failure) {
    loadState_ = LoadState::failed;
    failureMessage_ = manifestFailureText(failure);
    applyLoadState();
}

void OnlineLibraryScreen::handleManifestResult(OnlineListing listing) {
    creditLabel_->setText(listing.creditLine);
    creditLabel_->setVisible(!listing.creditLine.isEmpty());
    creditLabel_->adjustSize();
    const bool empty = !listing.hasCards();
    model_->setListing(listing);
    // The selection belongs to the screen and outlasts a refetch, so the marks are applied again
    // to the new cards.
    model_->setSelectedKeys(selectedKeys_);
    // A manifest that decodes but holds no cards is shown as a failure with its own message, which
    // also brings up the retry button in place of a blank grid.
    loadState_ = empty ? LoadState::failed : LoadState::loaded;
    failureMessage_ = empty ? kOnlineLibraryEmptyMessage : QString();
    applyLoadState();
    layoutViews();
}

// Callers set loadState_, and failureMessage_ for a failure, before calling this. It may run any
// number of times, as it derives each view's visibility afresh.
void OnlineLibraryScreen::applyLoadState() {
    const bool loading = loadState_ == LoadState::loading;
    const bool failed = loadState_ == LoadState::failed;
    if (loading) {
        activityIndicator_->startAnimating();
    } else {
        activityIndicator_->stopAnimating();
    }
    statusLabel_->setText(failed ? failureMessage_ : QString());
    statusLabel_->setVisible(failed);
    retryButton_->setVisible(failed);
    grid_->setVisible(loadState_ == LoadState::loaded);
    layoutViews();
}

void OnlineLibraryScreen::handleRetry() {
    if (loadState_ == LoadState::loading) return;
    fetchManifest();
}

void OnlineLibraryScreen::toggleKey(const std::string& key) {
    // erase() returns how many keys it removed: 1 means the key was selected and is now gone, 0
    // means it was not, so it is added.
    if (!selectedKeys_.erase(key)) selectedKeys_.insert(key);
    model_->setSelectedKeys(selectedKeys_);
    updateImportBar();
}

void OnlineLibraryScreen::updateImportBar() {
    selectedCountLabel_->setText(QString::number(selectedKeys_.size()) + QStringLiteral(" SELECTED"));
    selectedCountLabel_->adjustSize();
    // With 3 keys selected and a batch running, the label still reads "3 SELECTED" while the
    // button is disabled at opacity 0.4.
    const bool enabled = !selectedKeys_.empty() && !isImporting_;
    importButton_->setEnabled(enabled);
    importButtonOpacity_->setOpacity(enabled ? 1.0 : 0.4);
    if (isImporting_) {
        // The spinner sits over the middle of the button, so the title is blanked to keep the two
        // from overlapping.
        importButton_->setText(QString());
        importActivityIndicator_->startAnimating();
        importActivityIndicator_->raise();
    } else {
        importButton_->setText(QStringLiteral("IMPORT SELECTED"));
        importActivityIndicator_->stopAnimating();
    }
}

void OnlineLibraryScreen::handleImportSelected() {
    // Checked here as well as through the button's enabled state, because this method is public
    // and can be called without a click.
    if (selectedKeys_.empty() || isImporting_) return;
    // The batch is settled at this point; cards toggled while it runs do not join it.
    auto items = importItems(selectedKeys_);
    isImporting_ = true;
    updateImportBar();
    // Closed before the batch ended: the screen reported what it had, the rest is reported
    // to the presenter directly so its lists show the late arrivals too.
    startImportBatch(client_, std::move(items), entryByteCap(), this,
                     [this](ImportCounts counts) { finishImport(counts); },
                     [report = onFinishedImporting_](ImportCounts counts) {
                         // report is a copy, because the member it comes from dies with the
                         // screen. A late batch that imported nothing stays silent, whereas a
                         // closing reports even 0.
                         if (report && counts.imported > 0) report(counts.imported);
                     });
}

void OnlineLibraryScreen::finishImport(ImportCounts counts) {
    isImporting_ = false;
    updateImportBar();
    // The closing report reads this total at the end of the slide, so a batch that finishes here
    // while the screen is still sliding away is included.
    totalImportedThisVisit_ += counts.imported;
    selectedKeys_.clear();
    model_->setSelectedKeys(selectedKeys_);
    updateImportBar();
    showImportSummary(counts);
}

void OnlineLibraryScreen::showImportSummary(ImportCounts counts) {
    const OnlineImportSummary summary = summaryFor(counts);
    Alert alert;
    alert.title = summary.title;
    alert.message = summary.message;
    alert.actions.push_back({QStringLiteral("OK"), AlertActionRole::standard, {}});
    alerts_.present(std::move(alert));
}

void OnlineLibraryScreen::handleClose() {
    // The close button, the back button, Escape and the opening of another screen all lead here.
    // Only the first call counts, which keeps the report and the deletion to one each.
    if (dismissed_) return;
    dismissed_ = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);  // no clicks while it slides away
    // previousFocus_ turns null if that widget was destroyed, and a hidden widget is no use to the
    // keyboard; in both cases the parent gets the focus.
    if (previousFocus_ && previousFocus_->isVisible()) {
        previousFocus_->setFocus(Qt::OtherFocusReason);
    } else if (parentWidget() != nullptr) {
        parentWidget()->setFocus(Qt::OtherFocusReason);
    }
    // Reported once the screen has gone, as a dismissal's completion would be.
    slideTo(isVisible() ? height() : pos().y(), [this] {
        hide();
        if (onFinishedImporting_) onFinishedImporting_(totalImportedThisVisit_);
        // Deferred because this can run inside the finished signal of slide_, a child of this
        // screen; deleting at once would destroy the animation while it is still emitting.
        deleteLater();
    });
}

QString OnlineLibraryScreen::statusText() const {
    // isVisibleTo() ignores whether the screen itself is shown, so the answer is right even before
    // present().
    return statusLabel_->isVisibleTo(this) ? statusLabel_->text() : QString();
}
QString OnlineLibraryScreen::creditText() const {
    return creditLabel_->text();
}
bool OnlineLibraryScreen::isCreditShown() const {
    return creditLabel_->isVisibleTo(this);
}
QString OnlineLibraryScreen::selectedCountText() const {
    return selectedCountLabel_->text();
}
bool OnlineLibraryScreen::isImportEnabled() const {
    return importButton_->isEnabled();
}
double OnlineLibraryScreen::importButtonOpacity() const {
    return importButtonOpacity_->opacity();
}
QString OnlineLibraryScreen::importButtonTitle() const {
    return importButton_->text();
}
QAbstractButton* OnlineLibraryScreen::closeButton() const {
    return closeButton_;
}
QAbstractButton* OnlineLibraryScreen::retryButton() const {
    return retryButton_;
}
QAbstractButton* OnlineLibraryScreen::importButton() const {
    return importButton_;
}
QAbstractButton* OnlineLibraryScreen::backButton() const {
    // Null until installBackButton() has been called.
    return backButton_;
}

void OnlineLibraryScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutViews();
}

void OnlineLibraryScreen::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier, such as Shift+Escape, is not a close and goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        handleClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OnlineLibraryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const bool sliding = slide_ && slide_->state() == QAbstractAnimation::Running;
        resize(parentWidget()->size());
        // While a slide runs the animation owns the position, and a closing screen must not be
        // pulled back into view, so those two cases only change size.
        if (!sliding && !dismissed_) move(0, 0);
    }
    // The base class does not consume the event, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Places everything from the current width and height alone, so it can be called again after any
// change of text, size or visibility.
void OnlineLibraryScreen::layoutViews() {
    const int w = width();
    const int h = height();
    closeButton_->setGeometry(closeInset, closeInset, closeSize, closeSize);
    const int closeCentreY = closeInset + closeSize / 2;
    navTitleLabel_->adjustSize();
    navTitleLabel_->move((w - navTitleLabel_->width()) / 2, closeCentreY - navTitleLabel_->height() / 2);
    creditLabel_->adjustSize();
    creditLabel_->move((w - creditLabel_->width()) / 2, closeInset + closeSize + 2);
    if (backButton_ != nullptr) {
        const QSize hint = backButton_->sizeHint();
        backButton_->setGeometry(w - 24 - hint.width(), 34, hint.width(), hint.height());
        backButton_->raise();
    }

    const int gridTop = closeInset + closeSize + 14;
    // The maximum keeps a window smaller than the margins from giving a negative size. The grid
    // runs to the bottom edge, so the import bar covers its last 65 pixels.
    grid_->setGeometry(gridSide, gridTop, std::max(0, w - 2 * gridSide), std::max(0, h - gridTop));

    const QSize spin = activityIndicator_->sizeHint();
    activityIndicator_->setGeometry(w / 2 - spin.width() / 2, h / 2 - 20 - spin.height() / 2, spin.width(),
                                    spin.height());
    const int statusWidth = std::max(0, w - 64);
    // QRect::bottom() is one less than top plus height, hence the + 1. In a window 600 high with a
    // spinner 20 high, the spinner starts at 270, bottom() is 289 and the text starts at 304.
    const int statusTop = activityIndicator_->geometry().bottom() + 1 + 14;
    const int statusHeight = statusLabel_->heightForWidth(statusWidth);
    // heightForWidth() can answer -1 for "no preference", which must not become a height.
    statusLabel_->setGeometry(32, statusTop, statusWidth, std::max(statusHeight, 0));
    const QSize retry = retryButton_->sizeHint();
    retryButton_->setGeometry((w - retry.width()) / 2, statusTop + std::max(statusHeight, 0) + 18, retry.width(),
                              std::max(44, retry.height()));

    importBar_->setGeometry(0, h - barHeight, w, barHeight);
    importBarHairline_->setGeometry(0, 0, w, 1);
    // A blank title during an import shrinks the size hint; 160 is the least the button may narrow
    // to.
    const int buttonWidth = std::max(160, importButton_->sizeHint().width());
    importButton_->setGeometry(w - gridSide - buttonWidth, 1 + barPadding, buttonWidth, barButtonHeight);
    const QSize spinBar = importActivityIndicator_->sizeHint();
    // The spinner and the button are both children of importBar_, so the button's geometry can be
    // used without mapping coordinates.
    importActivityIndicator_->setGeometry(importButton_->geometry().center().x() - spinBar.width() / 2,
                                          importButton_->geometry().center().y() - spinBar.height() / 2,
                                          spinBar.width(), spinBar.height());
    selectedCountLabel_->adjustSize();
    selectedCountLabel_->move(gridSide, importButton_->geometry().center().y() - selectedCountLabel_->height() / 2);

    // The order of these calls is the stacking order: the grid over the header views, the bar over
    // the grid's foot, and the back button on top so that it stays clickable.
    grid_->raise();
    importBar_->raise();
    if (backButton_ != nullptr) backButton_->raise();
}

}  // namespace spiral
