#pragma once
// The user's operations on palettes: apply, save the live palette, save a copy of
// a palette's file elsewhere, duplicate, rename, delete, and import local .map
// files. Each asks through the alert presenter or file picker and then calls the
// store; after every change of the store the host reloads its palette caches.
// GUI thread only. Alert handlers hold this object weakly and do nothing once it
// has gone.
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "palettes/palette_import.hpp"
#include "palettes/saved_palette.hpp"

class QMenu;
class QProgressDialog;
class QWidget;

namespace spiral {

class AlertPresenter;
class FilePicker;
class PaletteLibrary;

// What the actions need from the window controller.
class PaletteActionsHost {
public:
    virtual ~PaletteActionsHost() = default;
    // The live palette, stored as it is (frequency and phase not applied).
    virtual const ColorTable& colorTable() const = 0;
    virtual std::optional<QString> currentPaletteName() const = 0;
    virtual void setCurrentPaletteName(const std::optional<QString>& name) = 0;
    // Makes the palette live (auto-exploration off, smooth mode, frequency 2,
    // phase 0, name current, bookmark name cleared, recolour, refresh).
    virtual void applyPalette(const SavedPalette& palette) = 0;
    virtual void reloadPaletteCaches() = 0;
    virtual void refreshControlsFromState() = 0;
    // Parent of the import progress dialog; may be null (no progress shown).
    virtual QWidget* dialogParent() = 0;
};

class PaletteActions final : public QObject {
    Q_OBJECT
public:
    PaletteActions(PaletteLibrary& library, AlertPresenter& alerts, FilePicker& picker, PaletteActionsHost& host,
                   QObject* parent = nullptr);
    ~PaletteActions() override;

    void applyPalette(const SavedPalette& palette);
    void promptSaveCurrentPalette();
    // "Save a copy as…": the palette's stored file, byte for byte, wherever the user picks.
    void sharePalette(const SavedPalette& palette);
    void promptDuplicatePalette(const SavedPalette& palette);
    void promptRenamePalette(const SavedPalette& palette);
    void confirmDeletePalette(const SavedPalette& palette);

    // The palette's context menu: a disabled title row with its name, "Share…" and
    // "Duplicate…" for every palette, "Rename…" and "Delete" for the user's own.
    // The items act on the palette as it is now and do nothing once this is gone.
    void addContextMenuItems(QMenu& menu, const SavedPalette& palette);

    // The import button: the file dialog, then handlePickedPaletteFiles().
    void presentLocalImportPicker();
    // Empty: nothing; above the threshold: asks first; else imports.
    void handlePickedPaletteFiles(const QStringList& paths);
    // Starts a batch (one at a time; a second request while one runs is refused
    // with a message). The result alert follows when it finishes.
    void importPaletteFiles(const QStringList& paths);
    bool isImporting() const { return !batch_.isNull(); }

    // Shown when an import lasts longer than this; the controller may change it.
    void setProgressDelayMs(int ms) { progressDelayMs_ = ms; }

signals:
    void importFinished(const spiral::ImportOutcome& outcome);

private:
    void saveCurrentPalette(const QString& typed);
    void duplicatePalette(const SavedPalette& palette, const QString& typed);
    void renamePalette(const SavedPalette& palette, const QString& typed);
    void deletePalette(const SavedPalette& palette);
    void writeCopy(const SavedPalette& palette, const QString& sourcePath, const QString& target);
    void finishImport(const ImportOutcome& outcome);
    void showAlert(const QString& title, const QString& message);
    QString writeFailureMessage() const;

    PaletteLibrary& library_;
    AlertPresenter& alerts_;
    FilePicker& picker_;
    PaletteActionsHost& host_;
    QPointer<PaletteImportBatch> batch_;
    QPointer<QProgressDialog> progress_;
    int progressDelayMs_ = 400;
};

}  // namespace spiral
