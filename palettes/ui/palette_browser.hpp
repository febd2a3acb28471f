#pragma once
// The full-window palette browser: a black page over the whole window with a header ("PALETTE
// BROWSER", "SAVE CURRENT…", "IMPORT LOCAL…", "ONLINE LIBRARY…", "CLOSE  ESC"), a note while the
// user has no palettes of their own, and the cards in the sections "Mine" (only when not empty)
// and "Built-in". Built once, hidden; fades in and out over 0.16 s.
//
// It changes nothing itself: every action goes to a callback the owner installs. A click on a
// card (or Return) calls `onApply` and leaves the browser open, so palette after palette can be
// tried; the click that completes a double click asks to close (the first one has applied the
// card). A right click asks for the card's menu; Delete on the keyboard asks to delete one of
// the user's own. The close button, Escape and a double click call `onClose` (or fade out when
// none is set). Local files dropped on the page go to `onDropFiles`, for importing.
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "widgets/controls/card_browser_page.hpp"
#include "widgets/grid/grid_layout_policy.hpp"
#include "palettes/saved_palette.hpp"

class QLabel;

namespace spiral {

class CardGridView;
class OpacityFader;
class PaletteCardDelegate;
class PaletteGridModel;
class Scheduler;
class TextLinkButton;
class TimeSource;

// Cards of the browser for a usable width: one more column per 200 px, 10 px apart, 76 px high.
CardGridLayout paletteBrowserCardLayout(double usableWidth);

class PaletteBrowser : public CardBrowserPage {
    Q_OBJECT
public:
    // Covers `parent` (and follows its size); starts hidden and fully transparent.
    PaletteBrowser(Scheduler& scheduler, QWidget* parent);
    ~PaletteBrowser() override;

    // Rebuilds the sections from the two lists (in their order) and shows or hides the note.
    void setPalettes(const std::vector<SavedPalette>& user, const std::vector<SavedPalette>& builtIn);
    void setCurrentName(const std::optional<QString>& name);
    // Scrolls the first card of the current palette into view, if it is out of it.
    void scrollToCurrent();

    // Open from fadeIn() until fadeOut() begins.
    bool isOpen() const { return !isHidden() && !isClosing(); }

    // setClock(), grid() and mineNoteLabel() come with the page.

    // Installed by the owner; unset ones do nothing. Palettes are handed over as copies.
    std::function<void(const SavedPalette&)> onApply;
    std::function<void(const SavedPalette&, const QPoint& globalPos)> onContextMenu;
    std::function<void(const SavedPalette&)> onDelete;
    std::function<void()> onSaveCurrent;
    std::function<void()> onImportLocal;
    std::function<void(const QStringList& paths)> onDropFiles;
    // `onClose` comes with the page.

    PaletteGridModel* model() const { return model_; }
    TextLinkButton* saveButton() const { return saveButton_; }
    TextLinkButton* importButton() const { return importButton_; }
    // Its tap is the owner's to wire, like the window's other command controls.
    TextLinkButton* onlineButton() const { return onlineButton_; }
    TextLinkButton* closeButton() const { return closeButton_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildHeader();
    void applyCard(const QModelIndex& index) override;

    PaletteGridModel* model_ = nullptr;
    PaletteCardDelegate* delegate_ = nullptr;
    TextLinkButton* saveButton_ = nullptr;
    TextLinkButton* importButton_ = nullptr;
    TextLinkButton* onlineButton_ = nullptr;
    TextLinkButton* closeButton_ = nullptr;
};

}  // namespace spiral
