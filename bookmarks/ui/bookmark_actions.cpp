/*
 * Carries out what the user confirms in a prompt. Typed names pass through usableName, then the
 * library makes the change, and its answer decides between an alert from reportStoreFailure and an
 * update of the host. The host hears of a change only after the library has accepted it, so a
 * failed operation leaves the lists and the current name alone. Between prompt and answer the
 * handlers carry everything needed; the class itself holds just references to its four partners.
 */
#include "bookmarks/ui/bookmark_actions.hpp"

#include <QPointer>

#include "bookmarks/ui/bookmark_host.hpp"
#include "bookmarks/bookmark_lists.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "bookmarks/share_link.hpp"
#include "bookmarks/ui/share_link_dialog.hpp"
#include "platform/alert_presenter.hpp"
#include "platform/name_characters.hpp"

namespace spiral {

namespace {

const QString kCancel = QStringLiteral("Cancel");
const QString kSaveFailedMessage =
    QStringLiteral("There was a problem saving this bookmark to disk. Check available storage and try again.");

// Hidden characters go first, since one at the end would shield the spaces before it from the
// trim. A name with nothing left gives no value, and the callers then stop without an alert.
std::optional<std::string> usableName(const QString& typed) {
    const QString name = trimmedName(withoutHiddenCharacters(typed));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

}  // namespace

QString quotedName(const std::string& name) {
    return QStringLiteral("\u201C") + QString::fromStdString(name) + QStringLiteral("\u201D");
}

BookmarkActions::BookmarkActions(BookmarkHost& host, BookmarkLibrary& library, AlertPresenter& alerts,
                                 LinkShareSheet& shareSheet, QObject* parent)
    : QObject(parent), host_(host), library_(library), alerts_(alerts), shareSheet_(shareSheet) {}

void BookmarkActions::showAlert(const QString& title, const QString& message) {
    alerts_.present(okAlert(title, message));
}

// The title tells which operation failed and the failure picks the text. The name appears only in
// the nameTaken message; an unreadable store shows the path of its file instead.
void BookmarkActions::reportStoreFailure(const QString& title, StoreFailure failure, const std::string& name) {
    switch (failure) {
    case StoreFailure::nameTaken:
        showAlert(title, QStringLiteral("A bookmark named ") + quotedName(name) + QStringLiteral(" already exists."));
        break;
    case StoreFailure::storeUnreadable:
        showAlert(title, QStringLiteral("Your bookmarks file could not be read, so it was left unchanged. Repair or "
                                        "move ") +
                             quotedName(library_.filePath().toStdString()) + QStringLiteral(" and try again."));
        break;
    case StoreFailure::writeFailed:
    // Listed so that every enumerator shows some alert. With no default case, compilers can warn
    // here when an enumerator is added.
    case StoreFailure::none:
        showAlert(title, kSaveFailedMessage);
        break;
    }
}

void BookmarkActions::promptSaveCurrentBookmark() {
    QPointer<BookmarkActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Save Current Location");
    prompt.placeholder = QStringLiteral("Name");
    prompt.confirmTitle = QStringLiteral("Save");
    prompt.cancelTitle = kCancel;
    // The prompt may outlive this object. QPointer turns null when the object is destroyed, where
    // a captured `this` would dangle, so the test stands directly before the call.
    prompt.onConfirm = [self](const QString& text) {
        if (self) self->saveCurrentBookmark(text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void BookmarkActions::saveCurrentBookmark(const QString& typedName) {
    const std::optional<std::string> name = usableName(typedName);
    if (!name) return;
    // The look and the free name are both taken when the user confirms, so what gets saved is the
    // view at that moment, not the one from when the prompt opened. uniqueName settles a clash
    // here, whereas duplicate and rename pass the typed name on as it is.
    const Bookmark bookmark = bookmarkOfLook(library_.uniqueName(*name), host_.explorerLook());
    const StoreResult result = library_.save(bookmark);
    if (!result) {
        reportStoreFailure(QStringLiteral("Couldn't Save"), result.failure, bookmark.name);
        return;
    }
    // Uses the name that was saved, which can differ from the typed one. The controls are
    // refreshed last, once the name and the lists are in place.
    host_.setCurrentBookmarkName(bookmark.name);
    host_.reloadBookmarks();
    host_.refreshControlsFromState();
}

// Touches neither the library nor the host. A bookmark with a value that is not finite has no
// link, and the call then ends without opening the share sheet.
void BookmarkActions::shareBookmark(const Bookmark& bookmark, QWidget* sourceView) {
    const std::optional<std::string> link = shareURL(bookmark);
    if (!link) return;
    shareSheet_.shareLink(QString::fromStdString(*link), sourceView);
}

void BookmarkActions::promptDuplicateBookmark(const Bookmark& bookmark) {
    QPointer<BookmarkActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Duplicate Bookmark");
    // Only a suggestion: "Spot" is offered as "Spot copy", and the handler receives whatever text
    // the user confirms.
    prompt.text = QString::fromStdString(bookmark.name) + QStringLiteral(" copy");
    prompt.confirmTitle = QStringLiteral("Duplicate");
    prompt.cancelTitle = kCancel;
    // The copy is needed because the caller's reference may no longer be valid when the prompt is
    // answered.
    prompt.onConfirm = [self, bookmark](const QString& text) {
        if (self) self->duplicateBookmark(bookmark, text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void BookmarkActions::duplicateBookmark(const Bookmark& bookmark, const QString& typedName) {
    const std::optional<std::string> name = usableName(typedName);
    if (!name) return;
    const StoreResult result = library_.duplicate(bookmark, *name);
    if (!result) {
        reportStoreFailure(QStringLiteral("Couldn't Duplicate"), result.failure, *name);
        return;
    }
    // The view still shows what it did before, so the current name and the controls stay as they
    // are.
    host_.reloadBookmarks();
}

void BookmarkActions::promptRenameBookmark(const Bookmark& bookmark) {
    QPointer<BookmarkActions> self(this);
    TextPrompt prompt;
    prompt.title = QStringLiteral("Rename Bookmark");
    // Starts from the present name so that it can be edited rather than typed again.
    prompt.text = QString::fromStdString(bookmark.name);
    prompt.confirmTitle = QStringLiteral("Rename");
    prompt.cancelTitle = kCancel;
    prompt.onConfirm = [self, bookmark](const QString& text) {
        if (self) self->renameBookmark(bookmark, text);
    };
    alerts_.presentTextPrompt(std::move(prompt));
}

void BookmarkActions::renameBookmark(const Bookmark& bookmark, const QString& typedName) {
    const std::optional<std::string> name = usableName(typedName);
    if (!name) return;
    // The bookmark still carries its old name, which tells the library what to rename; the new
    // name travels separately.
    const StoreResult result = library_.rename(bookmark, *name);
    if (!result) {
        reportStoreFailure(QStringLiteral("Couldn't Rename"), result.failure, *name);
        return;
    }
    const std::optional<std::string> current = host_.currentBookmarkName();
    // Compares with the old name, since the host has not yet heard of the change. The test is
    // exact and does not use sameBookmarkName.
    if (current && *current == bookmark.name) {
        // Takes the name from the library's result rather than the typed text, so the host holds
        // what was stored. This relies on a successful result carrying its bookmark.
        host_.setCurrentBookmarkName(result.bookmark->name);
        host_.refreshControlsFromState();
    }
    // Runs even when another bookmark is current, because the lists show the renamed one either
    // way.
    host_.reloadBookmarks();
}

void BookmarkActions::promptDeleteBookmark(const Bookmark& bookmark) {
    QPointer<BookmarkActions> self(this);
    Alert alert;
    alert.title = QStringLiteral("Delete ") + quotedName(bookmark.name) + QStringLiteral("?");
    alert.message = QStringLiteral("This can't be undone.");
    // An empty handler: cancelling changes nothing here.
    alert.actions.push_back(AlertAction{kCancel, AlertActionRole::cancel, {}});
    alert.actions.push_back(AlertAction{QStringLiteral("Delete"), AlertActionRole::destructive, [self, bookmark] {
                                            if (self) self->deleteBookmark(bookmark);
                                        }});
    alerts_.present(std::move(alert));
}

void BookmarkActions::deleteBookmark(const Bookmark& bookmark) {
    // Removes by name alone, so the name captured when the prompt opened decides what goes. The
    // answer is a bare StoreFailure, not a StoreResult, hence the comparison with none.
    const StoreFailure failure = library_.remove(bookmark.name);
    if (failure != StoreFailure::none) {
        // The bookmark is still there: the current name and the lists stay true.
        reportStoreFailure(QStringLiteral("Couldn't Delete"), failure, bookmark.name);
        return;
    }
    const std::optional<std::string> current = host_.currentBookmarkName();
    if (current && *current == bookmark.name) {
        // The view stays, but it no longer belongs to a stored bookmark. If another bookmark is
        // current, its name is kept.
        host_.setCurrentBookmarkName(std::nullopt);
        host_.refreshControlsFromState();
    }
    host_.reloadBookmarks();
}

void BookmarkActions::promptAddIncomingBookmark(const Bookmark& bookmark) {
    QPointer<BookmarkActions> self(this);
    // Chosen once, then both shown in the message and captured, so the name saved is the one the
    // user agreed to. Calling uniqueName again on confirmation could give a different one.
    const std::string unique = library_.uniqueName(bookmark.name);
    Alert alert;
    alert.title = QStringLiteral("Add Bookmark?");
    alert.message = QStringLiteral("Save ") + quotedName(unique) + QStringLiteral(" to My Bookmarks.");
    alert.actions.push_back(AlertAction{kCancel, AlertActionRole::cancel, {}});
    alert.actions.push_back(AlertAction{QStringLiteral("Add"), AlertActionRole::standard, [self, bookmark, unique] {
                                            if (self) self->addIncomingBookmark(bookmark, unique);
                                        }});
    alerts_.present(std::move(alert));
}

void BookmarkActions::addIncomingBookmark(const Bookmark& bookmark, const std::string& uniqueName) {
    // Works on a copy because the incoming bookmark is const and may carry a name that is already
    // in use.
    Bookmark named = bookmark;
    named.name = uniqueName;
    const StoreResult result = library_.save(named);
    if (!result) {
        // No second name is tried when saving fails; the alert reports the name that was offered.
        reportStoreFailure(QStringLiteral("Couldn't Save"), result.failure, uniqueName);
        return;
    }
    // The view already shows this bookmark, so a successful save makes it the current one under
    // its stored name.
    host_.setCurrentBookmarkName(uniqueName);
    host_.reloadBookmarks();
    host_.refreshControlsFromState();
}

}  // namespace spiral
