// Key commands: the fixed twelve as window shortcuts, and one Escape shortcut that closes
// whatever is innermost. Every key press of the window also closes the tuning help card.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

#include "app/command_handlers.hpp"
#include "app/components/bookmarks_feature.hpp"
#include "app/components/palette_feature.hpp"
#include "explorer/command_table.hpp"
#include "app/mac_view_controller.hpp"
#include "app/main_layout.hpp"
#include "bookmarks/ui/bookmarks_browser.hpp"
#include "bookmarks/ui/bookmarks_explanations_overlay.hpp"

namespace spiral {

namespace {

// Sees each key press meant for one window before its widgets and shortcuts do, and
// always lets it go on.
class KeyPressWatcher final : public QObject {
public:
    KeyPressWatcher(QWidget* window, std::function<void(const QKeyEvent&)> onKey)
        : window_(window), onKey_(std::move(onKey)) {
        qApp->installEventFilter(this);
    }
    ~KeyPressWatcher() override { qApp->removeEventFilter(this); }
    KeyPressWatcher(const KeyPressWatcher&) = delete;
    KeyPressWatcher& operator=(const KeyPressWatcher&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A press that matches a shortcut arrives only as ShortcutOverride; one that does
        // not comes again as KeyPress.
        if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && belongs(watched)) {
            onKey_(static_cast<const QKeyEvent&>(*event));
        }
        return false;
    }

private:
    bool belongs(QObject* watched) const {
        if (!window_) return false;
        if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == window_->window();
        return watched->isWindowType() && watched == window_->window()->windowHandle();
    }

    QPointer<QWidget> window_;
    std::function<void(const QKeyEvent&)> onKey_;
};

Qt::Key qtKey(const KeyChord& key) {
    switch (key.special) {
    case SpecialKey::escape:
        return Qt::Key_Escape;
    case SpecialKey::leftArrow:
        return Qt::Key_Left;
    case SpecialKey::rightArrow:
        return Qt::Key_Right;
    case SpecialKey::none:
        break;
    }
    const char c = key.character;
    if (c >= '0' && c <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
}

QKeySequence keySequence(const KeyChord& key) {
    Qt::KeyboardModifiers modifiers;
    if (key.control) modifiers |= Qt::ControlModifier;
    if (key.shift) modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(modifiers, qtKey(key)));
}

bool isPlainEscape(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

KeyCommandFlags MacViewController::keyCommandFlags() const {
    KeyCommandFlags flags;
    // The tuning help card and the bookmark screens come with their own features; until
    // then their Escape commands are never offered.
    flags.explanationsShown = isExplanationsOverlayVisible();
    flags.tuningHelpShown = isTuningHelpShown();
    flags.paletteBrowserShown = palettes_->isBrowserOpen();
    flags.paletteExplanationsShown = palettes_->isExplanationsOpen();
    flags.chromeHidden = state_.modes.isChromeHidden;
    flags.onlineLibraryShown = isOnlineLibraryScreenOpen();
    const BookmarksBrowser* bookmarks = bookmarks_->browser();
    const BookmarksExplanationsOverlay* bookmarksHelp = bookmarks_->explanations();
    flags.bookmarksBrowserShown = bookmarks != nullptr && bookmarks->isOpen();
    flags.bookmarksExplanationsShown = bookmarksHelp != nullptr && bookmarksHelp->isOpen();
    return flags;
}

std::vector<KeyCommand> MacViewController::keyCommands() const { return buildKeyCommands(keyCommandFlags()); }

void MacViewController::installKeyCommands() {
    for (const CommandRow& row : commandTable()) {
        if (row.key.isNone() || row.escapeWhen != nullptr) continue;
        auto* action = new QAction(QString::fromUtf8(row.title), root_);
        action->setShortcut(keySequence(row.key));
        action->setShortcutContext(Qt::WindowShortcut);
        const CommandId id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { performCommand(id); });
        root_->addAction(action);
        commandActions_.push_back({id, action});
    }
    // Several Escape commands may be in effect at once; one shortcut runs the first of
    // them, so Escape closes the innermost thing only. With none in effect the shortcut
    // is off and Escape goes on to the focused widget.
    escapeAction_ = new QAction(root_);
    escapeAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    escapeAction_->setShortcutContext(Qt::WindowShortcut);
    connect(escapeAction_, &QAction::triggered, this, [this] { performEscapeCommand(); });
    root_->addAction(escapeAction_);
    updateEscapeCommand();

    keyPressWatcher_ = std::make_unique<KeyPressWatcher>(root_, [this](const QKeyEvent& event) {
        if (isPlainEscape(event)) {
            // With the help card up, Escape's first command is the one that closes it.
            updateEscapeCommand();
        } else {
            dismissTuningHelp();
        }
    });
}

QAction* MacViewController::commandAction(CommandId id) const {
    for (const auto& [actionId, action] : commandActions_) {
        if (actionId == id) return action;
    }
    return nullptr;
}

void MacViewController::bindCommand(std::function<void()>& onTap, CommandId id) {
    onTap = [this, id] { performCommand(id); };
}

void MacViewController::updateEscapeCommand() {
    if (!escapeAction_) return;
    const std::vector<KeyCommand> commands = keyCommands();
    const bool any = !commands.empty() && commands.front().isEscape();
    escapeAction_->setEnabled(any);
    escapeAction_->setText(any ? QString::fromStdString(commands.front().title) : QString());
}

void MacViewController::performEscapeCommand() {
    if (const std::optional<CommandId> id = escapeKeyAction(keyCommandFlags())) performCommand(*id);
    updateEscapeCommand();
}

void MacViewController::performCommand(CommandId id) { runCommand(id, *this); }

}  // namespace spiral
