/*
 * Connects the palette views with PaletteActions. A click arrives as a callback and goes to
 * actions_, which reaches the explorer's state and the window through the PaletteActionsHost
 * overrides at the end. The views belong to the root view and are held by guarded pointers, so the
 * methods skip a view that is not built yet or already gone. Opening a page, a prompt or a context
 * menu first stops auto-exploration.
 */
#include "app/components/palette_feature.hpp"

#include <QMenu>
#include <QPushButton>

#include "widgets/controls/bracket_controls.hpp"
#include "app/main_layout.hpp"
#include "palettes/ui/file_picker.hpp"
#include "palettes/ui/palette_explanations_overlay.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "palettes/ui/palette_list_view.hpp"

namespace spiral {

namespace {

// No name stays no name, which keeps it distinct from an empty one.
std::optional<QString> toQString(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return QString::fromStdString(*name);
}

}  // namespace

PaletteFeature::PaletteFeature(PaletteServices window, Scheduler& scheduler, const TimeSource& clock,
                               AlertPresenter& alerts, FilePicker* picker, const QString& userFolder)
    : window_(std::move(window)),
      scheduler_(scheduler),
      clock_(clock),
      library_(std::make_unique<PaletteLibrary>(userFolder.isEmpty() ? PaletteLibrary::defaultUserPalettesDirectory()
                                                                     : userFolder)) {
    if (picker == nullptr) {
        // Parented to the window once it is built.
        ownPicker_ = std::make_unique<DialogFilePicker>();
        picker = ownPicker_.get();
    }
    // actions_ is declared after library_ and ownPicker_, so it is destroyed before the objects it
    // is given here.
    actions_ = std::make_unique<PaletteActions>(*library_, alerts, *picker, *this);
}

// Defaulted here because the header only forward-declares PaletteLibrary and FilePicker, and their
// unique_ptr members need the complete types to delete them.
PaletteFeature::~PaletteFeature() = default;

PaletteListView* PaletteFeature::listView() const { return list_; }

PaletteBrowser* PaletteFeature::browser() const { return browser_; }

PaletteExplanationsOverlay* PaletteFeature::explanations() const { return explanations_; }

void PaletteFeature::buildListAndBrowser(MainLayout& root) {
    root_ = &root;
    // When the caller supplied a picker, ownPicker_ is empty, the cast yields null and the
    // caller's picker is left as it is.
    if (auto* dialogs = dynamic_cast<DialogFilePicker*>(ownPicker_.get())) dialogs->setParentWidget(&root);

    auto* list = new PaletteListView();
    list->setClock(&clock_);
    list->onApply = [this](const SavedPalette& palette) { actions_->applyPalette(palette); };
    list->onContextMenu = [this](const SavedPalette& palette, const QPoint& pos) { showContextMenu(palette, pos); };
    root.setPaletteListView(list);
    list_ = list;

    browser_ = new PaletteBrowser(scheduler_, &root);
    browser_->setClock(&clock_);
    browser_->onApply = [this](const SavedPalette& palette) { actions_->applyPalette(palette); };
    browser_->onContextMenu = [this](const SavedPalette& palette, const QPoint& pos) {
        showContextMenu(palette, pos);
    };
    browser_->onDelete = [this](const SavedPalette& palette) { actions_->confirmDeletePalette(palette); };
    // Saving and importing go through this class's own methods, which stop auto-exploration before
    // they call actions_.
    browser_->onSaveCurrent = [this] { promptSaveCurrentPalette(); };
    browser_->onImportLocal = [this] { presentLocalImportPicker(); };
    browser_->onClose = [this] { hideBrowser(); };
    // Files dropped on the page are imported as if picked with IMPORT LOCAL….
    browser_->onDropFiles = [this](const QStringList& paths) { actions_->handlePickedPaletteFiles(paths); };
    // Its "ONLINE LIBRARY…" runs a command of the window (bound by the controller).
}

void PaletteFeature::buildExplanations(MainLayout& root) {
    explanations_ = new PaletteExplanationsOverlay(&root);
    // With the overlay as context object, the connection ends when the overlay is deleted.
    QObject::connect(explanations_->closeButton(), &QPushButton::clicked, explanations_,
                     [this] { hideExplanations(); });
}

// Also works before the views exist: the lists are kept, and showBrowser() hands them to the
// browser later.
void PaletteFeature::reloadCaches() {
    userPalettes_ = library_->loadUserPalettes();
    builtInPalettes_ = library_->loadBuiltInPalettes();
    if (list_) list_->setPalettes(userPalettes_, builtInPalettes_);
    if (browser_) browser_->setPalettes(userPalettes_, builtInPalettes_);
    refreshViews();
}

void PaletteFeature::refreshViews() {
    const std::optional<QString> current = currentPaletteName();
    if (list_) list_->setCurrentName(current);
    if (browser_) browser_->setCurrentName(current);
}

void PaletteFeature::showBrowser() {
    stopAuto();
    if (browser_) {
        // These are the lists as last read; files changed on disk since then appear only after
        // reloadCaches().
        browser_->setPalettes(userPalettes_, builtInPalettes_);
        refreshViews();
        browser_->fadeIn();
        // Opened to try other palettes: start where the current one is.
        browser_->scrollToCurrent();
    }
    window_.updateEscapeCommand();
}

void PaletteFeature::hideBrowser() {
    if (browser_) browser_->fadeOut();
    // Called after the fade has been started and even without a browser, so the window can choose
    // its Escape command anew.
    window_.updateEscapeCommand();
    // The keyboard goes back to the window, away from the page that is going.
    if (root_ && !isExplanationsOpen()) root_->setFocus(Qt::OtherFocusReason);
}

bool PaletteFeature::isBrowserOpen() const { return browser_ && browser_->isOpen(); }

void PaletteFeature::showExplanations() {
    stopAuto();
    if (explanations_) explanations_->fadeIn();
    window_.updateEscapeCommand();
}

void PaletteFeature::hideExplanations() {
    if (explanations_) explanations_->fadeOut();
    window_.updateEscapeCommand();
}

void PaletteFeature::promptSaveCurrentPalette() {
    stopAuto();
    actions_->promptSaveCurrentPalette();
}

void PaletteFeature::presentLocalImportPicker() {
    stopAuto();
    actions_->presentLocalImportPicker();
}

void PaletteFeature::stopAuto() {
    // toggleAuto() flips the mode, so without this test a call with auto-exploration off would
    // switch it on.
    if (window_.state.modes.autoEnabled) window_.toggleAuto();
}

bool PaletteFeature::isExplanationsOpen() const { return explanations_ && explanations_->isOpen(); }

void PaletteFeature::showContextMenu(const SavedPalette& palette, const QPoint& globalPos) {
    stopAuto();
    // popup() returns at once, so the menu has to outlive this method; it lives on the heap and
    // deletes itself when closed.
    auto* menu = new QMenu(root_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    actions_->addContextMenuItems(*menu, palette);
    menu->popup(globalPos);
}

// A reference to the live table, not a snapshot: a palette applied later shows through it.
const ColorTable& PaletteFeature::colorTable() const { return window_.state.coloring.colorTable; }

std::optional<QString> PaletteFeature::currentPaletteName() const {
    return toQString(window_.state.names.currentPaletteName);
}

// Changes only the name in the state; the mark in the views moves with the next refreshViews().
void PaletteFeature::setCurrentPaletteName(const std::optional<QString>& name) {
    if (name) {
        window_.state.names.currentPaletteName = name->toStdString();
    } else {
        window_.state.names.currentPaletteName.reset();
    }
}

// Passes on only the name and the colours; the window does the rest.
void PaletteFeature::applyPalette(const SavedPalette& palette) {
    window_.applyPalette(palette.name.toStdString(), palette.colors);
}

void PaletteFeature::reloadPaletteCaches() { reloadCaches(); }

void PaletteFeature::refreshControlsFromState() { window_.refreshControlsFromState(); }

// Null before buildListAndBrowser() and after the root view has gone.
QWidget* PaletteFeature::dialogParent() { return root_; }

}  // namespace spiral
