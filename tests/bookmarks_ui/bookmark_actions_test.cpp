#include <gtest/gtest.h>

#include <memory>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "bookmarks/ui/bookmark_actions.hpp"
#include "bookmarks/ui/bookmark_host.hpp"
#include "bookmarks/bookmark_library.hpp"
#include "bookmarks/share_link.hpp"
#include "bookmarks/ui/share_link_dialog.hpp"
#include "platform/alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"
#include "tests/bookmarks/bookmark_test_support.hpp"

namespace spiral {
namespace {

using testing::sampleBookmark;

// Reloading and refreshing are only written down here. Nothing reads the store again on their
// account, so a test that wants its content loads the library itself.
class FakeHost final : public BookmarkHost {
public:
    ExplorerLook look;
    std::optional<std::string> current;
    std::vector<std::string> calls;  // "reload" and "refresh", in order

    ExplorerLook explorerLook() const override { return look; }
    std::optional<std::string> currentBookmarkName() const override { return current; }
    void setCurrentBookmarkName(std::optional<std::string> name) override { current = std::move(name); }
    void reloadBookmarks() override { calls.push_back("reload"); }
    void refreshControlsFromState() override { calls.push_back("refresh"); }
};

// Keeps each link it is handed and opens nothing, so the number of links is the number of times
// sharing went through.
class RecordingShareSheet final : public LinkShareSheet {
public:
    std::vector<QString> links;
    void shareLink(const QString& link, QWidget*) override { links.push_back(link); }
};

class BookmarkActionsTest : public ::testing::Test {
protected:
    BookmarkActionsTest() {
        for (int k = 0; k < 256; ++k) host.look.colorTable.push_back(aColor{k / 255.0, 0.2, 0.9});
        // These bounds differ from those of sampleBookmark, so a record saved from the look can be
        // told from a stored sample.
        host.look.xmin = -0.8;
        host.look.xmax = -0.7;
        host.look.ymin = 0.05;
        host.look.ymax = 0.11;
    }
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // library takes its path, and the actions, which are given the four objects above them, must
    // go first.
    QTemporaryDir dir;
    BookmarkLibrary library{dir.path(), QLocale(QLocale::English, QLocale::UnitedStates)};
    FakeHost host;
    ScriptedAlertPresenter alerts;
    RecordingShareSheet sheet;
    // Held by pointer so that a test can destroy the actions while a prompt is still up.
    std::unique_ptr<BookmarkActions> actions = std::make_unique<BookmarkActions>(host, library, alerts, sheet);

    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        for (const Bookmark& b : library.load()) names.push_back(b.name);
        return names;
    }
    // With no alert presented the text is empty, so a comparison fails cleanly instead of calling
    // back() on an empty list.
    QString lastMessage() const { return alerts.presented().empty() ? QString() : alerts.presented().back().message; }
    QString lastTitle() const { return alerts.presented().empty() ? QString() : alerts.presented().back().title; }
};

TEST_F(BookmarkActionsTest, SavingUnderATakenNameAppendsANumberAndMakesItCurrent) {
    ASSERT_TRUE(library.save(sampleBookmark("Valley")));
    actions->promptSaveCurrentBookmark();
    ASSERT_TRUE(alerts.currentPrompt());
    EXPECT_EQ(alerts.currentPrompt()->title, QStringLiteral("Save Current Location"));
    EXPECT_EQ(alerts.currentPrompt()->placeholder, QStringLiteral("Name"));
    // The spaces and the tab are trimmed before the name is compared, so this counts as the taken
    // "Valley" and gets a number.
    ASSERT_TRUE(alerts.confirmPrompt(QStringLiteral("  Valley\t")));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Valley", "Valley (1)"}));
    EXPECT_EQ(host.current, "Valley (1)");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reload", "refresh"}));
    // The second record is the new one. Its xmin comes from the look, and the stored "Valley"
    // would have brought a tuning with it.
    const Bookmark saved = library.load()[1];
    EXPECT_EQ(saved.xmin, -0.8);
    EXPECT_FALSE(saved.tuning);
}

TEST_F(BookmarkActionsTest, NamesOfSpacesOrHiddenCharactersDoNothingInEveryPrompt) {
    ASSERT_TRUE(library.save(sampleBookmark("A")));
    // Between them these hold a tab, a no-break space, a zero-width space, the line and paragraph
    // separators and a direction override, none of which leaves anything to show.
    for (const QString& blank : {QStringLiteral(" \t\u00a0 "), QStringLiteral("\u200B"),
                                 QStringLiteral(" \u2028\u202E\u2029 ")}) {
        actions->saveCurrentBookmark(blank);
        actions->duplicateBookmark(sampleBookmark("A"), blank);
        actions->renameBookmark(sampleBookmark("A"), blank);
    }
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"A"}));
    // Such a name is dropped silently: no alert appears, and the host is not asked to reload or
    // refresh.
    EXPECT_TRUE(alerts.presented().empty());
    EXPECT_TRUE(host.calls.empty());

    // A direction override would make this read "exe.jpg".
    actions->saveCurrentBookmark(QStringLiteral(" \u202Egpj.exe"));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"A", "gpj.exe"}));
}

TEST_F(BookmarkActionsTest, FailuresShowTheirAlertAndChangeNothing) {
    // Write failure: the store's folder cannot be made.
    testing::writeFileBytes(dir.path() + QStringLiteral("/file"), "x");
    // A path below a plain file cannot become a folder, whatever rights the test runs with.
    BookmarkLibrary blocked(dir.path() + QStringLiteral("/file/sub"));
    // This second object shares the host and the alerts with the first, so the checks on
    // host.calls at the end cover its failures too.
    BookmarkActions onBlocked(host, blocked, alerts, sheet);
    onBlocked.saveCurrentBookmark(QStringLiteral("A"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Couldn't Save"));
    EXPECT_EQ(lastMessage(), QStringLiteral("There was a problem saving this bookmark to disk. Check available "
                                            "storage and try again."));
    alerts.choose(QStringLiteral("OK"));
    onBlocked.renameBookmark(sampleBookmark("A"), QStringLiteral("B"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Couldn't Rename"));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("There was a problem"))) << "a full disk is not a taken name";
    alerts.choose(QStringLiteral("OK"));

    // A damaged store is refused with its own message and kept byte for byte.
    testing::writeFileBytes(library.filePath(), "[{\"name\":");
    actions->saveCurrentBookmark(QStringLiteral("A"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Couldn't Save"));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("could not be read"))) << lastMessage().toStdString();
    alerts.choose(QStringLiteral("OK"));
    // The current name is set to the one being deleted, so a delete that cleared it in spite of
    // the failure would show.
    host.current = "A";
    actions->deleteBookmark(sampleBookmark("A"));
    EXPECT_EQ(lastTitle(), QStringLiteral("Couldn't Delete"));
    EXPECT_EQ(testing::readFileBytes(library.filePath()), QByteArray("[{\"name\":"));
    EXPECT_EQ(host.current, "A");
    // None of the four failed actions may make the window reload or refresh.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(BookmarkActionsTest, DuplicateCopiesEveryValueAndRefusesATakenName) {
    const Bookmark builtIn = sampleBookmark("Needle");  // not in the store
    actions->promptDuplicateBookmark(builtIn);
    ASSERT_TRUE(alerts.currentPrompt());
    EXPECT_EQ(alerts.currentPrompt()->text, QStringLiteral("Needle copy"));
    const QString suggested = alerts.currentPrompt()->text;  // the prompt is gone once answered
    ASSERT_TRUE(alerts.confirmPrompt(suggested));
    ASSERT_EQ(storedNames(), (std::vector<std::string>{"Needle copy"}));
    Bookmark expected = builtIn;
    expected.name = "Needle copy";
    // Only the name is replaced in the expected record, so the bounds, light, switches, palette
    // and tuning must all match bit for bit.
    EXPECT_TRUE(testing::sameBookmark(library.load()[0], expected));
    // The copy does not become the current bookmark, so there is a reload but no refresh.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reload"}));
    EXPECT_FALSE(host.current);

    actions->promptDuplicateBookmark(builtIn);
    // The name is now taken. Duplicating refuses it with an alert, where saving the current
    // location would have added a number.
    alerts.confirmPrompt(suggested);
    EXPECT_EQ(lastTitle(), QStringLiteral("Couldn't Duplicate"));
    EXPECT_EQ(lastMessage(), QStringLiteral("A bookmark named \u201CNeedle copy\u201D already exists."));
}

TEST_F(BookmarkActionsTest, RenameAndDeleteFollowTheCurrentNameOnlyWhenItIsTheirs) {
    struct Case {
        const char* current;
        const char* target;
        const char* newName;  // null: delete
        std::optional<std::string> currentAfter;
        std::vector<std::string> calls;
    };
    // In the third case the bookmark is renamed to its own name, which is not refused as taken.
    // When the current name is the target, the refresh comes before the reload, the reverse of
    // saving.
    const Case cases[] = {
        {"A", "A", "Z", "Z", {"refresh", "reload"}},
        {"B", "A", "Z", "B", {"reload"}},
        {"A", "A", "A", "A", {"refresh", "reload"}},
        {"A", "A", nullptr, std::nullopt, {"refresh", "reload"}},
        {"B", "A", nullptr, "B", {"reload"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a store with just A and B, since a leftover Z or a missing A would
        // change what the next one does.
        QFile::remove(library.filePath());
        ASSERT_TRUE(library.save(sampleBookmark("A")));
        ASSERT_TRUE(library.save(sampleBookmark("B")));
        host.current = c.current;
        host.calls.clear();
        if (c.newName) {
            actions->promptRenameBookmark(sampleBookmark(c.target));
            ASSERT_TRUE(alerts.currentPrompt());
            EXPECT_EQ(alerts.currentPrompt()->text, QString::fromUtf8(c.target));
            alerts.confirmPrompt(QString::fromUtf8(c.newName));
        } else {
            actions->promptDeleteBookmark(sampleBookmark(c.target));
            ASSERT_TRUE(alerts.currentAlert());
            EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Delete \u201CA\u201D?"));
            EXPECT_EQ(alerts.currentAlert()->message, QStringLiteral("This can't be undone."));
            // The second button is the one that deletes, and its role marks it as destructive.
            EXPECT_EQ(alerts.currentAlert()->actions.at(1).role, AlertActionRole::destructive);
            alerts.choose(QStringLiteral("Delete"));
        }
        EXPECT_EQ(host.current, c.currentAfter) << c.current << " " << c.target;
        EXPECT_EQ(host.calls, c.calls) << c.current << " " << c.target;
    }
}

TEST_F(BookmarkActionsTest, ReturnOnTheDeleteConfirmationKeepsTheBookmark) {
    ASSERT_TRUE(library.save(sampleBookmark("A")));
    actions->promptDeleteBookmark(sampleBookmark("A"));
    // Return closes the alert, but not by way of "Delete".
    ASSERT_TRUE(alerts.pressReturn());
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(alerts.isPresenting());
}

TEST_F(BookmarkActionsTest, IncomingLinkOffersAFreeNameAndStoresOnlyOnAdd) {
    ASSERT_TRUE(library.save(sampleBookmark("Shared")));
    // Going through a real link gives the record the form of one that arrived, without the
    // sample's tuning.
    const Bookmark incoming = *bookmarkFromShareLink(*shareURL(sampleBookmark("Shared")));
    host.current = "Shared";  // as applying set it

    actions->promptAddIncomingBookmark(incoming);
    ASSERT_TRUE(alerts.currentAlert());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Add Bookmark?"));
    // "Shared" is taken, so the free name is already worked out and shown before the user answers.
    EXPECT_EQ(alerts.currentAlert()->message, QStringLiteral("Save \u201CShared (1)\u201D to My Bookmarks."));
    alerts.choose(QStringLiteral("Cancel"));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Shared"}));
    EXPECT_EQ(host.current, "Shared");

    actions->promptAddIncomingBookmark(incoming);
    alerts.choose(QStringLiteral("Add"));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Shared", "Shared (1)"}));
    EXPECT_EQ(host.current, "Shared (1)");
    // Two prompts were answered but there is only one pair of calls, so cancelling told the host
    // nothing.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reload", "refresh"}));
}

TEST_F(BookmarkActionsTest, ShareHandsOverAReadableLinkAndSkipsUnwritableOnes) {
    actions->shareBookmark(sampleBookmark("To Share"));
    ASSERT_EQ(sheet.links.size(), 1u);
    const std::optional<Bookmark> back = bookmarkFromShareURL(sheet.links[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "To Share");
    Bookmark broken = sampleBookmark();
    // A NaN bound cannot be written as a link, so nothing reaches the sheet and the count stays at
    // the one link shared before.
    broken.xmin = std::numeric_limits<double>::quiet_NaN();
    actions->shareBookmark(broken);
    EXPECT_EQ(sheet.links.size(), 1u);
}

TEST_F(BookmarkActionsTest, PromptAnsweredAfterTheActionsAreGoneDoesNothing) {
    actions->promptSaveCurrentBookmark();
    // The prompt stays up in the presenter after its owner is destroyed, so the answer below
    // arrives with no actions object left to act on it.
    actions.reset();
    // The presenter still accepts the answer; the checks after it show that neither the store nor
    // the host was touched.
    EXPECT_TRUE(alerts.confirmPrompt(QStringLiteral("Late")));
    EXPECT_TRUE(library.load().empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST(ShareLinkDialog, ShowsTheLinkAndCopiesItToTheClipboard) {
    const QString link = QString::fromStdString(*shareURL(sampleBookmark("Dialog")));
    ShareLinkDialog dialog(link);
    EXPECT_EQ(dialog.linkField()->text(), link);
    EXPECT_TRUE(dialog.linkField()->isReadOnly());
    // Clearing first means that text left on the clipboard by something else cannot satisfy the
    // check.
    QGuiApplication::clipboard()->clear();
    dialog.copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    EXPECT_EQ(dialog.copyButton()->text(), QStringLiteral("Copied"));
    EXPECT_FALSE(dialog.isVisible() && dialog.result() == QDialog::Accepted) << "copying keeps the dialog up";
}

}  // namespace
}  // namespace spiral
