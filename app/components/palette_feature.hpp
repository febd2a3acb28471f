#pragma once
// Palettes as a component of the window controller: the palette store, the sidebar list, the
// browser page and the palette explanations page, and the actions behind their clicks and menus
// (apply, save, "Save a copy as…", duplicate, rename, delete, import). It keeps the two palette
// lists as last read from the store and shows them in both views; the current-palette mark is
// read from the explorer's state on every refresh. The controller owns it and hands it the few
// operations of the window it sets off (PaletteServices).
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "palettes/ui/palette_actions.hpp"
#include "palettes/saved_palette.hpp"
#include "explorer/explorer_state.hpp"

namespace spiral {

class AlertPresenter;
class FilePicker;
class MainLayout;
class PaletteBrowser;
class PaletteExplanationsOverlay;
class PaletteLibrary;
class PaletteListView;
class Scheduler;
class TimeSource;

// What the palette pages and actions set off in the window.
struct PaletteServices {
    ExplorerState& state;
    std::function<void()> toggleAuto;
    // The palette takes effect: the state, the switches, the pictures.
    std::function<void(const std::string& name, const ColorTable& colors)> applyPalette;
    std::function<void()> refreshControlsFromState;
    // Which Escape command is in effect follows the open pages.
    std::function<void()> updateEscapeCommand;
};

class PaletteFeature final : public PaletteActionsHost {
public:
    // `userFolder`: where the user's .map files live; `picker`: the file dialogs, or null for
    // QFileDialog over the window. Neither the alerts nor the picker are owned.
    PaletteFeature(PaletteServices window, Scheduler& scheduler, const TimeSource& clock,
                   AlertPresenter& alerts, FilePicker* picker, const QString& userFolder);
    ~PaletteFeature() override;
    PaletteFeature(const PaletteFeature&) = delete;
    PaletteFeature& operator=(const PaletteFeature&) = delete;

    // The sidebar list (handed to the palette panel) and the browser page over `root`, hidden.
    void buildListAndBrowser(MainLayout& root);
    // The help page over `root`, hidden; built after the window's own explanations page.
    void buildExplanations(MainLayout& root);

    // Reads both lists from the store and shows them in both views.
    void reloadCaches();
    // Moves the current-palette mark in both views to the state's current palette name.
    void refreshViews();

    // The palette panel's "EXPAND ↗" and explanations link: auto-exploration stops and the
    // page fades in. Closing the browser gives the keyboard back to the window.
    void showBrowser();
    void hideBrowser();
    bool isBrowserOpen() const;
    void showExplanations();
    void hideExplanations();
    bool isExplanationsOpen() const;

    // The browser's buttons; auto-exploration stops first.
    void promptSaveCurrentPalette();
    void presentLocalImportPicker();

    // The palette's context menu at a global position.
    void showContextMenu(const SavedPalette& palette, const QPoint& globalPos);

    PaletteLibrary& library() { return *library_; }
    PaletteActions& actions() { return *actions_; }
    const std::vector<SavedPalette>& userPalettes() const { return userPalettes_; }
    const std::vector<SavedPalette>& builtInPalettes() const { return builtInPalettes_; }
    // Null until built.
    PaletteListView* listView() const;
    PaletteBrowser* browser() const;
    PaletteExplanationsOverlay* explanations() const;

    // PaletteActionsHost
    const ColorTable& colorTable() const override;
    std::optional<QString> currentPaletteName() const override;
    void setCurrentPaletteName(const std::optional<QString>& name) override;
    void applyPalette(const SavedPalette& palette) override;
    void reloadPaletteCaches() override;
    void refreshControlsFromState() override;
    QWidget* dialogParent() override;

private:
    void stopAuto();

    PaletteServices window_;
    Scheduler& scheduler_;
    const TimeSource& clock_;
    std::unique_ptr<PaletteLibrary> library_;
    std::unique_ptr<FilePicker> ownPicker_;  // when none was given
    std::unique_ptr<PaletteActions> actions_;
    std::vector<SavedPalette> userPalettes_;
    std::vector<SavedPalette> builtInPalettes_;
    // All three live with the root view.
    QPointer<PaletteListView> list_;
    QPointer<PaletteBrowser> browser_;
    QPointer<PaletteExplanationsOverlay> explanations_;
    QPointer<QWidget> root_;
};

}  // namespace spiral
