/*
 * Assembles the palette browser page and turns what the user does on it into calls of the owner's
 * callbacks. The constructor builds the header, the note and the grid, and then loads two empty
 * lists. From then on setPalettes() and setCurrentName() feed the model, and the grid draws from
 * it through the card delegate. Cards travel as model indexes and become palettes only when they
 * are handed to a callback.
 */
#include "palettes/ui/palette_browser.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/controls/bracket_controls.hpp"
#include "widgets/controls/palette_colors.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "widgets/opacity_fader.hpp"
#include "palettes/palette_browser_model.hpp"
#include "palettes/ui/palette_card.hpp"
#include "palettes/ui/palette_grid_model.hpp"

namespace spiral {

namespace {

constexpr int noteSpacing = 14;  // px between the note and the cards

// The local files among dragged items; links to elsewhere are not ours to fetch.
QStringList droppedFiles(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // Links that are not local are skipped one by one, so a drag of two files and one web link
        // yields two paths.
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

GridLayoutPolicy browserPolicy() {
    GridLayoutPolicy policy;  // 10 px apart, 28 px headers, insets 4, 24, 30, 24
    policy.cards = paletteBrowserCardLayout;
    return policy;
}

}  // namespace

CardGridLayout paletteBrowserCardLayout(double usableWidth) {
    const PaletteGridMetrics metrics = paletteBrowserMetrics(usableWidth);
    // A negative card width is raised to 0; the column count and height pass through as computed.
    return {metrics.columns, std::max(0.0, metrics.cardWidth), metrics.cardHeight};
}

PaletteBrowser::PaletteBrowser(Scheduler& scheduler, QWidget* parent) : CardBrowserPage(scheduler, parent) {
    setObjectName(QStringLiteral("paletteBrowser"));
    buildHeader();

    QVBoxLayout* body = addBody();
    addMineNote(body, QStringLiteral("No saved palettes yet — Save Current… stores whatever's on screen now."),
                QStringLiteral("paletteBrowserMineNote"), noteSpacing);

    model_ = new PaletteGridModel(this);
    delegate_ = new PaletteCardDelegate(this);
    addGrid(body, QStringLiteral("paletteBrowserGrid"), browserPolicy(), model_, delegate_,
            [](QPainter& painter, const QRect& rect, const QModelIndex& section) {
                paintPaletteSectionHeader(painter, rect, section.data(Qt::DisplayRole).toString(), 6);
            });
    connect(grid(), &CardGridView::deleteRequested, this, [this](const QModelIndex& index) {
        const SavedPalette* palette = model_->paletteAt(index);
        // Built-in palettes stop here, so a delete request on one does nothing. The null check
        // covers an index that is not a card.
        if (palette != nullptr && !palette->isBuiltIn) handPaletteTo(onDelete, *model_, index);
    });
    connect(grid(), &CardGridView::contextMenuRequested, this, [this](const QModelIndex& index, const QPoint& pos) {
        handPaletteTo(onContextMenu, *model_, index, pos);
    });

    // Uses the model and the note, so it must come after both are made. The empty user list also
    // puts the note up from the start.
    setPalettes({}, {});
    setAcceptDrops(true);
}

PaletteBrowser::~PaletteBrowser() = default;

void PaletteBrowser::buildHeader() {
    saveButton_ = makeHeaderButton(QStringLiteral("SAVE CURRENT…"), chromeWhite(0.42));
    importButton_ = makeHeaderButton(QStringLiteral("IMPORT LOCAL…"), chromeWhite(0.42));
    onlineButton_ = makeHeaderButton(QStringLiteral("ONLINE LIBRARY…"), chromeWhite(0.42));
    closeButton_ = makeHeaderButton(QStringLiteral("CLOSE  ESC"), accentAmber());
    // The tap reads the callback member when it happens, so the owner may install or replace it
    // after construction.
    saveButton_->onTap = [this] { invokeOptionalCallback(onSaveCurrent); };
    importButton_->onTap = [this] { invokeOptionalCallback(onImportLocal); };
    closeButton_->onTap = [this] { requestClose(); };
    addHeader(QStringLiteral("PALETTE BROWSER"), {saveButton_, importButton_, onlineButton_, closeButton_},
              QStringLiteral("paletteBrowserHeader"));
}

void PaletteBrowser::setPalettes(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn) {
    model_->setSections(paletteBrowserSections(user, builtIn));
    // Only the user's own list counts here: the note stays up even when built-in palettes fill the
    // grid.
    setMineNoteShown(user.empty());
}

void PaletteBrowser::setCurrentName(const std::optional<QString>& name) { model_->setCurrentName(name); }

void PaletteBrowser::scrollToCurrent() {
    const QModelIndex card = model_->firstMarkedCard();
    // The index is invalid when no listed palette is the current one; the view then stays where it
    // is.
    if (card.isValid()) grid()->scrollTo(card);
}

void PaletteBrowser::applyCard(const QModelIndex& index) { handPaletteTo(onApply, *model_, index); }

void PaletteBrowser::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted, so without a handler or a local file
    // the page refuses it at the start.
    if (onDropFiles && !droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PaletteBrowser::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedFiles(event->mimeData());
    if (!onDropFiles || paths.isEmpty()) return;
    event->acceptProposedAction();
    // The copy keeps the callable alive if the handler replaces or clears onDropFiles while it
    // runs.
    auto callback = onDropFiles;
    callback(paths);
}

}  // namespace spiral
