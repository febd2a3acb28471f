/*
 * Carries out what the user asks of a palette, from saving and copying to deleting and importing.
 * An action that needs an answer runs in two steps: a prompt, picker or alert is shown, and a
 * later callback does the work through the store. Those callbacks hold a QPointer to this object,
 * so an answer that arrives after its destruction is dropped. When the stored palettes may have
 * changed, the host is told to reload its caches; failed writes become alerts. Imports run one
 * batch at a time, from importPaletteFiles() to finishImport().
 */
#include "palettes/ui/palette_actions.hpp"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QProgressDialog>

#include "palettes/ui/file_picker.hpp"
#include "palettes/palette_library.hpp"
#include "palettes/text_file.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/atomic_file.hpp"
#include "platform/name_characters.hpp"

namespace spiral {
namespace {

// Typed names lose hidden characters and surrounding spaces and tabs; the store cleans
// the rest.
QString trimmedTyped(const QString& typed) {
    // Hidden characters go first, as one at the very end would shield the space before it from the
    // trimming. A text of blanks alone comes out empty, which callers take as nothing typed.
    const QString text = withoutHiddenCharacters(typed);
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

QString alreadyExists(const QString& name) {
    return QStringLiteral("A palette named “") + name + QStringLiteral("” already exists.");
}

const QStringList& mapFilters() {
    static const QStringList filters{QStringLiteral("Palette maps (*.map *.MAP)"), QStringLiteral("Text files (*.txt)"),
                                     QStringLiteral("All files (*)")};
    return filters;
}

}  // namespace

PaletteActions::PaletteActions(PaletteLibrary& library, AlertPresenter& alerts, FilePicker& picker,
                               PaletteActionsHost& host, QObject* parent)
    : QObject(parent), library_(library), alerts_(alerts), picker_(picker), host_(host) {}

PaletteActions::~PaletteActions() {
    // The dialog is a child of the host's window, not of this object, so it would otherwise stay
    // behind when an import is cut short.
    if (progress_) delete progress_.data();
}

void PaletteActions::showAlert(const QString& title, const QString& message) {
    alerts_.present(okAlert(title, message));
}

// Describes the store's latest failure, so call it straight after the failed call, before another
// use of the store can change lastFailure().
QString PaletteActions::writeFailureMessage() const {
    // The plain path is asked for because userPalettesDirectory() would try to create the folder
    // just to name it in a message.
    const QString folder = QDir::toNativeSeparators(library_.userPalettesDirectoryPath());
    switch (library_.lastFailure()) {
    case PaletteLibrary::Failure::folderUnavailable:
        return QStringLiteral("The palettes folder “") + folder + QStringLiteral("” doesn't exist and couldn't be made.");
    case PaletteLibrary::Failure::folderReadOnly:
        return QStringLiteral("The palettes folder “") + folder + QStringLiteral("” is read-only.");
    case PaletteLibrary::Failure::unreadableFileInTheWay:
        return QStringLiteral("A file of that name that isn't a readable palette is already in the palettes folder. "
                              "It was left untouched; choose another name.");
    case PaletteLibrary::Failure::none:
    case PaletteLibrary::Failure::writeFailed:
        break;
    }
    return QStringLiteral("There was a problem saving this palette to disk. Check available storage and try again.");
}

void PaletteActions::applyPalette(const SavedPalette& palette) { host_.applyPalette(palette); }

void PaletteActions::promptSaveCurrentPalette() {
    QPointer<PaletteActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Save Current Palette");
    prompt.placeholder = QStringLiteral("Palette Name");
    prompt.confirmTitle = QStringLiteral("Save");
    prompt.cancelTitle = QStringLiteral("Cancel");
    prompt.onConfirm = [self](const QString& text) {
        if (self) self->saveCurrentPalette(text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void PaletteActions::saveCurrentPalette(const QString& typed) {
    // Without this test a blank name would be stored as "Untitled". The trimmed text serves only
    // for the test; save() gets the typed name and makes its own safe form.
    if (trimmedTyped(typed).isEmpty()) return;
    const std::optional<SavedPalette> saved = library_.save(typed, host_.colorTable());
    if (!saved) {
        showAlert(QStringLiteral("Couldn't Save"), writeFailureMessage());
        return;
    }
    // The stored name may differ from the typed one: "a/b" is saved as "a-b". It is set before the
    // refresh so that the controls can show it.
    host_.setCurrentPaletteName(saved->name);
    host_.reloadPaletteCaches();
    host_.refreshControlsFromState();
}

void PaletteActions::sharePalette(const SavedPalette& palette) {
    const std::optional<QString> source = library_.filePath(palette);
    // A built-in without its resource has no file to copy, so no dialog opens.
    if (!source) return;
    QPointer<PaletteActions> self(this);
    const QString sourcePath = *source;
    // The proposal comes from the real file name with the extension put in lower case: "Fire.MAP"
    // is offered as "Fire.map", and "v1.2.map" keeps its inner dot.
    picker_.pickSaveLocation(QStringLiteral("Save a copy as…"), QFileInfo(sourcePath).completeBaseName() +
                                                                     QStringLiteral(".map"),
                             mapFilters(), [self, palette, sourcePath](const QString& target) {
                                 if (self) self->writeCopy(palette, sourcePath, target);
                             });
}

void PaletteActions::writeCopy(const SavedPalette& palette, const QString& sourcePath, const QString& target) {
    const QString shownTarget = QDir::toNativeSeparators(target);
    // The file's own bytes are copied, not a text made anew from the colours, so its layout and
    // comments survive. It is read only now, after the dialog, so a file removed in the meantime
    // ends in the alert. Reading it whole before writing also lets the target be the source
    // itself.
    const std::optional<QByteArray> bytes = readFileCapped(sourcePath);
    if (!bytes) {
        showAlert(QStringLiteral("Couldn't Save a Copy"),
                  QStringLiteral("The file of “") + palette.name + QStringLiteral("” couldn't be read."));
        return;
    }
    QString cause;
    if (!writeFileAtomically(target, *bytes, &cause)) {
        showAlert(QStringLiteral("Couldn't Save a Copy"),
                  QStringLiteral("The palette couldn't be written to “") + shownTarget + QStringLiteral("”: ") + cause);
        return;
    }
    // A copy saved into the palettes folder itself is a new palette.
    if (QFileInfo(target).absoluteDir() == QDir(library_.userPalettesDirectoryPath())) host_.reloadPaletteCaches();
}

void PaletteActions::promptDuplicatePalette(const SavedPalette& palette) {
    QPointer<PaletteActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Duplicate Palette");
    // Only a proposal: "Fire copy" may be taken already, which duplicatePalette() finds out on
    // confirming.
    prompt.text = palette.name + QStringLiteral(" copy");
    prompt.confirmTitle = QStringLiteral("Duplicate");
    prompt.cancelTitle = QStringLiteral("Cancel");
    prompt.onConfirm = [self, palette](const QString& text) {
        if (self) self->duplicatePalette(palette, text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void PaletteActions::duplicatePalette(const SavedPalette& palette, const QString& typed) {
    const QString name = trimmedTyped(typed);
    if (name.isEmpty()) return;
    // Uses the colours held in memory since the prompt was opened, so a built-in can be duplicated
    // too, and a palette whose file has gone since.
    if (!library_.saveIfNameFree(palette.colors, name)) {
        // An empty result with no failure recorded means that the name was taken; a failed write
        // leaves its reason in lastFailure().
        const bool taken = library_.lastFailure() == PaletteLibrary::Failure::none;
        showAlert(QStringLiteral("Couldn't Duplicate"), taken ? alreadyExists(name) : writeFailureMessage());
        return;
    }
    // The current palette stays as it was, so unlike a save this needs no refresh of the controls.
    host_.reloadPaletteCaches();
}

void PaletteActions::promptRenamePalette(const SavedPalette& palette) {
    QPointer<PaletteActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Rename Palette");
    prompt.text = palette.name;
    prompt.confirmTitle = QStringLiteral("Rename");
    prompt.cancelTitle = QStringLiteral("Cancel");
    prompt.onConfirm = [self, palette](const QString& text) {
        if (self) self->renamePalette(palette, text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void PaletteActions::renamePalette(const SavedPalette& palette, const QString& typed) {
    const QString name = trimmedTyped(typed);
    if (name.isEmpty()) return;
    // Confirming the name unchanged returns the palette itself and so counts as success.
    const std::optional<SavedPalette> renamed = library_.rename(palette, name);
    if (!renamed) {
        // A taken name leaves no failure behind; a failed move says what went wrong.
        const bool taken = library_.lastFailure() == PaletteLibrary::Failure::none;
        showAlert(QStringLiteral("Couldn't Rename"), taken ? alreadyExists(name) : writeFailureMessage());
        return;
    }
    // The host knows its current palette by name alone, so the name has to follow the file. When
    // another palette is current, it is left alone.
    if (host_.currentPaletteName() == palette.name) host_.setCurrentPaletteName(renamed->name);
    host_.reloadPaletteCaches();
    host_.refreshControlsFromState();
}

void PaletteActions::confirmDeletePalette(const SavedPalette& palette) {
    QPointer<PaletteActions> self(this);
    Alert alert;
    alert.title = QStringLiteral("Delete “") + palette.name + QStringLiteral("”?");
    alert.message = QStringLiteral("This can't be undone.");
    alert.actions = {AlertAction{QStringLiteral("Cancel"), AlertActionRole::cancel, {}},
                     AlertAction{QStringLiteral("Delete"), AlertActionRole::destructive, [self, palette] {
                                     if (self) self->deletePalette(palette);
                                 }}};
    alerts_.present(std::move(alert));
}

void PaletteActions::deletePalette(const SavedPalette& palette) {
    library_.remove(palette);
    // Cleared only if the deleted palette was the current one, so that the host doesn't go on
    // naming it.
    if (host_.currentPaletteName() == palette.name) host_.setCurrentPaletteName(std::nullopt);
    host_.reloadPaletteCaches();
    host_.refreshControlsFromState();
}

void PaletteActions::addContextMenuItems(QMenu& menu, const SavedPalette& palette) {
    QPointer<PaletteActions> self(this);
    // A popup menu has no title of its own.
    menu.addAction(palette.name)->setEnabled(false);
    menu.addSeparator();
    // The outer lambda may capture by reference since it runs only inside this function. The inner
    // one runs when the item is chosen, so it holds copies; with the menu as context, its
    // connection ends with the menu.
    const auto add = [&](const char* icon, const QString& title, void (PaletteActions::*action)(const SavedPalette&)) {
        menu.addAction(QIcon::fromTheme(QString::fromLatin1(icon)), title, &menu, [self, palette, action] {
            if (self) (self->*action)(palette);
        });
    };
    add("document-save-as", QStringLiteral("Share…"), &PaletteActions::sharePalette);
    add("edit-copy", QStringLiteral("Duplicate…"), &PaletteActions::promptDuplicatePalette);
    // Built-ins stop here: sharing and duplicating only read the palette, while renaming and
    // deleting need a user file.
    if (palette.isBuiltIn) return;
    add("document-edit", QStringLiteral("Rename…"), &PaletteActions::promptRenamePalette);
    add("edit-delete", QStringLiteral("Delete"), &PaletteActions::confirmDeletePalette);
}

void PaletteActions::presentLocalImportPicker() {
    QPointer<PaletteActions> self(this);
    picker_.pickFilesToOpen(QStringLiteral("Import Palettes"), mapFilters(), [self](const QStringList& paths) {
        if (self) self->handlePickedPaletteFiles(paths);
    });
}

void PaletteActions::handlePickedPaletteFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // A selection of exactly the threshold is still imported without asking; one file more brings
    // up the confirmation.
    if (paths.size() <= kImportConfirmThreshold) {
        importPaletteFiles(paths);
        return;
    }
    const ImportSummary text = importConfirmationText(static_cast<int>(paths.size()));
    QPointer<PaletteActions> self(this);
    alerts_.present(Alert{text.title, text.message,
                          {AlertAction{QStringLiteral("Cancel"), AlertActionRole::cancel, {}},
                           AlertAction{QStringLiteral("Import"), AlertActionRole::standard, [self, paths] {
                                           if (self) self->importPaletteFiles(paths);
                                       }}}});
}

void PaletteActions::importPaletteFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // A second batch would overwrite batch_ and progress_ while the first is still running, and
    // finishImport() could then no longer clean up the first.
    if (isImporting()) {
        showAlert(QStringLiteral("Import in Progress"),
                  QStringLiteral("Wait for the current import to finish, then try again."));
        return;
    }
    auto* batch = new PaletteImportBatch(library_, paths, this);
    batch_ = batch;
    connect(batch, &PaletteImportBatch::finished, this, &PaletteActions::finishImport);
    // Without a parent widget the import runs all the same, with no progress shown and no Stop
    // button.
    if (QWidget* parent = host_.dialogParent()) {
        auto* dialog = new QProgressDialog(QStringLiteral("Importing palettes…"), QStringLiteral("Stop"), 0,
                                           batch->total(), parent);
        dialog->setWindowModality(Qt::WindowModal);
        // An import that is over before this delay never shows the dialog.
        dialog->setMinimumDuration(progressDelayMs_);
        // With automatic reset the dialog would hide itself on reaching the total; both settings
        // are off so that finishImport() decides when it goes.
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setValue(0);
        progress_ = dialog;
        connect(batch, &PaletteImportBatch::progress, dialog, &QProgressDialog::setValue);
        connect(dialog, &QProgressDialog::canceled, batch, &PaletteImportBatch::cancel);
    }
    // Started last, so that no signal is sent before its receivers are connected.
    batch->start();
}

void PaletteActions::finishImport(const ImportOutcome& outcome) {
    if (progress_) progress_->deleteLater();
    // This slot is called by the batch's own signal, so deleting the batch outright would destroy
    // the sender in the middle of its emit.
    if (batch_) batch_->deleteLater();
    // Cleared at once, since the deletion itself waits for the event loop and the finished batch
    // shouldn't be held as the current one until then.
    batch_.clear();
    // Done whatever the outcome, because an import that was stopped or partly failed may still
    // have added files.
    host_.reloadPaletteCaches();
    host_.refreshControlsFromState();
    const ImportSummary summary = importResultText(outcome);
    showAlert(summary.title, summary.message);
    // Emitted last, when the batch is released and the host is up to date, so a listener finds the
    // finished state.
    emit importFinished(outcome);
}

}  // namespace spiral
