/*
 * Drives the palette commands from start to finish: a command opens a prompt, an alert or a file
 * picker, the test answers through the scripted doubles, and the outcome is read from the
 * library's files and from counters on the host. Nothing is shown on screen in the fixture tests,
 * so each answer is a direct call. The recurring question is which commands move the
 * current-palette mark, reload the palette caches or refresh the controls. The last test swaps in
 * a host with a real window, because the import's progress dialog needs a parent widget to be
 * found under.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/palettes_ui/palette_test_doubles.hpp"
#include "tests/palettes/palette_test_support.hpp"
#include "palettes/ui/palette_actions.hpp"
#include "palettes/palette_library.hpp"
#include "platform/alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

using testing_support::FakePaletteHost;
using testing_support::rampColors;
using testing_support::readBytes;
using testing_support::ScriptedFilePicker;
using testing_support::writeBytes;

// Gives each test a fresh temporary folder, library and set of doubles. Declaration order matters:
// library_ takes its path from root_, and actions_ is built from the four members before it, so it
// stands last and is destroyed first.
class PaletteActionsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // Seed 4 marks the live table. The tests store palettes with other seeds, so equal colours
        // show where a table came from.
        host_.table = rampColors(4);
    }
    QString userFile(const QString& name) { return library_.userPalettesDirectory() + QLatin1Char('/') + name; }
    // Reads the folder again on each call, so it sees what is on disk now. An unknown name records
    // a failure and returns an empty palette, which lets the test run on.
    SavedPalette userPalette(const QString& name) {
        for (const SavedPalette& p : library_.loadUserPalettes()) {
            if (p.name == name) return p;
        }
        ADD_FAILURE() << "no palette " << name.toStdString();
        return {};
    }
    // Needs at least one presented item, since back() on an empty list is undefined. Prompts are
    // counted in the same list as alerts.
    const Alert& lastAlert() const { return alerts_.presented().back(); }

    QTemporaryDir root_;
    // The Palettes folder does not exist yet. Tests that write into it directly have to create it
    // first, and one puts a plain file in its place.
    PaletteLibrary library_{root_.filePath(QStringLiteral("Palettes")), QStringLiteral(":/BuiltInPalettes")};
    ScriptedAlertPresenter alerts_;
    ScriptedFilePicker picker_;
    FakePaletteHost host_;
    std::unique_ptr<PaletteActions> actions_ = std::make_unique<PaletteActions>(library_, alerts_, picker_, host_);
};

TEST_F(PaletteActionsTest, SaveStoresTheLiveTableUnderTheCleanedNameAndMarksIt) {
    actions_->promptSaveCurrentPalette();
    ASSERT_TRUE(alerts_.currentPrompt().has_value());
    EXPECT_EQ(alerts_.currentPrompt()->title, QStringLiteral("Save Current Palette"));
    EXPECT_EQ(alerts_.currentPrompt()->placeholder, QStringLiteral("Palette Name"));
    ASSERT_TRUE(alerts_.confirmPrompt(QStringLiteral("  Dusk/Dawn \t")));
    // Cleaning trims the outer spaces and the tab and turns the slash, which would split a file
    // path, into a hyphen.
    EXPECT_EQ(host_.current, QStringLiteral("Dusk-Dawn"));
    EXPECT_EQ(userPalette(QStringLiteral("Dusk-Dawn")).colors, rampColors(4));
    EXPECT_EQ(host_.reloads, 1);
    EXPECT_EQ(host_.refreshes, 1);

    // A blank name does nothing and says nothing, nor does one of hidden characters only.
    actions_->promptSaveCurrentPalette();
    ASSERT_TRUE(alerts_.confirmPrompt(QStringLiteral(" \t ")));
    actions_->promptSaveCurrentPalette();
    ASSERT_TRUE(alerts_.confirmPrompt(QStringLiteral(" \u200B\u2028 ")));
    // Three prompts and no alert: the blank answers added nothing to the list. The reload count
    // stays at 1 from the first save for the same reason.
    EXPECT_EQ(alerts_.presented().size(), 3u);
    EXPECT_EQ(host_.reloads, 1);
}

TEST_F(PaletteActionsTest, FailedSaveSaysWhyAndChangesNothing) {
    // A plain file where the palettes folder should be.
    ASSERT_TRUE(writeBytes(root_.filePath(QStringLiteral("Palettes")), "x"));
    // A mark set beforehand shows that a failed save leaves it alone. With no mark, a wrongly
    // cleared one would go unnoticed.
    host_.current = QStringLiteral("Before");
    actions_->promptSaveCurrentPalette();
    alerts_.confirmPrompt(QStringLiteral("Fire"));
    ASSERT_TRUE(alerts_.currentAlert().has_value());
    EXPECT_EQ(lastAlert().title, QStringLiteral("Couldn't Save"));
    EXPECT_TRUE(lastAlert().message.contains(QStringLiteral("doesn't exist")));
    EXPECT_EQ(host_.current, QStringLiteral("Before"));
    EXPECT_EQ(host_.reloads, 0);
}

TEST_F(PaletteActionsTest, DuplicateProposesACopyNameAndRefusesItTwice) {
    const SavedPalette fire = *library_.save(QStringLiteral("Fire"), rampColors(1));
    host_.current = QStringLiteral("Fire");
    // The first round creates "Fire copy". The second is offered the same name although it is now
    // taken, and the refusal comes on confirming, so the proposal does not count upwards.
    for (int round = 0; round < 2; ++round) {
        actions_->promptDuplicatePalette(fire);
        ASSERT_TRUE(alerts_.currentPrompt().has_value());
        EXPECT_EQ(alerts_.currentPrompt()->text, QStringLiteral("Fire copy"));
        const QString proposed = alerts_.currentPrompt()->text;  // the prompt goes away on confirming
        alerts_.confirmPrompt(proposed);
    }
    EXPECT_EQ(lastAlert().title, QStringLiteral("Couldn't Duplicate"));
    EXPECT_EQ(lastAlert().message, QStringLiteral("A palette named “Fire copy” already exists."));
    EXPECT_EQ(userPalette(QStringLiteral("Fire copy")).colors, rampColors(1));
    EXPECT_EQ(host_.current, QStringLiteral("Fire"));
    // One reload for two rounds, as the refused one changed nothing. A duplicate leaves the mark
    // on the source, so the controls need no refresh.
    EXPECT_EQ(host_.reloads, 1);
    EXPECT_EQ(host_.refreshes, 0);
}

TEST_F(PaletteActionsTest, BuiltInDuplicatesBecomeUserPalettes) {
    const SavedPalette ember = library_.loadBuiltInPalettes().at(0);
    actions_->promptDuplicatePalette(ember);
    alerts_.confirmPrompt(QStringLiteral("Mine"));
    // Looked up among the user palettes, so this also shows that the copy landed in the user's
    // folder and not just that the colours match.
    EXPECT_EQ(userPalette(QStringLiteral("Mine")).colors, ember.colors);
}

TEST_F(PaletteActionsTest, RenameMovesTheMarkOnlyForTheCurrentPalette) {
    library_.save(QStringLiteral("Fire"), rampColors(1));
    library_.save(QStringLiteral("Ice"), rampColors(2));
    host_.current = QStringLiteral("Fire");

    // Ice is not the current palette, so its new name must not touch the mark on Fire.
    actions_->promptRenamePalette(userPalette(QStringLiteral("Ice")));
    EXPECT_EQ(alerts_.currentPrompt()->text, QStringLiteral("Ice"));
    alerts_.confirmPrompt(QStringLiteral("Frost"));
    EXPECT_EQ(host_.current, QStringLiteral("Fire"));

    actions_->promptRenamePalette(userPalette(QStringLiteral("Fire")));
    alerts_.confirmPrompt(QStringLiteral(" Blaze:2 "));
    // The mark follows the cleaned name, not the typed one: " Blaze:2 " is trimmed and its colon
    // becomes a hyphen. The file on disk takes the same name, so mark and file still agree.
    EXPECT_EQ(host_.current, QStringLiteral("Blaze-2"));
    EXPECT_TRUE(QFileInfo::exists(userFile(QStringLiteral("Blaze-2.map"))));
    // Two renames give two reloads and two refreshes, although the first left the mark where it
    // was.
    EXPECT_EQ(host_.reloads, 2);
    EXPECT_EQ(host_.refreshes, 2);

    actions_->promptRenamePalette(userPalette(QStringLiteral("Frost")));
    alerts_.confirmPrompt(QStringLiteral("Blaze-2"));
    EXPECT_EQ(lastAlert().title, QStringLiteral("Couldn't Rename"));
    EXPECT_EQ(lastAlert().message, QStringLiteral("A palette named “Blaze-2” already exists."));
}

TEST_F(PaletteActionsTest, DeleteClearsTheMarkButKeepsTheLiveColours) {
    const SavedPalette fire = *library_.save(QStringLiteral("Fire"), rampColors(1));
    // Puts seed 1 in the live table in place of seed 4 from SetUp. The table check after the
    // delete can then tell that the applied colours were kept.
    host_.applyPalette(userPalette(QStringLiteral("Fire")));
    actions_->confirmDeletePalette(fire);
    EXPECT_EQ(alerts_.currentAlert()->title, QStringLiteral("Delete “Fire”?"));
    EXPECT_EQ(alerts_.currentAlert()->message, QStringLiteral("This can't be undone."));
    alerts_.choose(QStringLiteral("Delete"));
    EXPECT_FALSE(host_.current.has_value());
    EXPECT_EQ(host_.table, rampColors(1));
    EXPECT_TRUE(library_.loadUserPalettes().empty());
    EXPECT_EQ(host_.reloads, 1);
}

TEST_F(PaletteActionsTest, ReturnOnTheDeleteConfirmationKeepsThePalette) {
    library_.save(QStringLiteral("Fire"), rampColors(1));
    actions_->confirmDeletePalette(userPalette(QStringLiteral("Fire")));
    // Return has to land on the choice that keeps the palette, because a delete can't be undone.
    ASSERT_TRUE(alerts_.pressReturn());
    EXPECT_EQ(library_.loadUserPalettes().size(), 1u);
    EXPECT_FALSE(alerts_.isPresenting());
}

TEST_F(PaletteActionsTest, AnswersAfterTheActionsHaveGoneDoNothing) {
    library_.save(QStringLiteral("Fire"), rampColors(1));
    actions_->confirmDeletePalette(userPalette(QStringLiteral("Fire")));
    // The confirmation is still open when its owner is destroyed. Its Delete answer must notice
    // that and neither touch the library nor call the host, both of which are still alive here.
    actions_.reset();
    alerts_.choose(QStringLiteral("Delete"));
    EXPECT_EQ(library_.loadUserPalettes().size(), 1u);
    EXPECT_EQ(host_.reloads, 0);
}

TEST_F(PaletteActionsTest, SaveACopyWritesTheStoredBytesWherePicked) {
    // Opening a file for writing does not create its folder, so the folder has to be made first.
    QDir().mkpath(library_.userPalettesDirectory());
    // The line endings differ from what mapText writes. A copy made by parsing and writing again
    // would lose them, so equal bytes prove that the stored file itself was copied.
    const QByteArray loose = PaletteLibrary::mapText(rampColors(3)).replace('\n', "\r\n");
    ASSERT_TRUE(writeBytes(userFile(QStringLiteral("Fire.MAP")), loose));
    actions_->sharePalette(userPalette(QStringLiteral("Fire")));
    ASSERT_EQ(picker_.requests.size(), 1u);
    EXPECT_EQ(picker_.requests[0].title, QStringLiteral("Save a copy as…"));
    // The stored file ends in ".MAP", yet the suggestion is the palette name with a lower-case
    // ending.
    EXPECT_EQ(picker_.requests[0].suggestedFileName, QStringLiteral("Fire.map"));
    const QString target = root_.filePath(QStringLiteral("copy.map"));
    picker_.requests[0].onSave(target);
    EXPECT_EQ(readBytes(target), loose);

    // A built-in's resource, and a place that cannot be written.
    const SavedPalette builtIn = library_.loadBuiltInPalettes().at(0);
    actions_->sharePalette(builtIn);
    // The parent folders do not exist, so the write fails and an alert follows.
    picker_.requests[1].onSave(root_.filePath(QStringLiteral("missing/folder/x.map")));
    EXPECT_EQ(lastAlert().title, QStringLiteral("Couldn't Save a Copy"));
    // Neither the copy outside the palettes folder nor the failed one changes the list, so no
    // reload is due.
    EXPECT_EQ(host_.reloads, 0);

    // Saved into the palettes folder, the copy is a palette of its own and shows up.
    alerts_.choose(QStringLiteral("OK"));
    actions_->sharePalette(builtIn);
    picker_.requests[2].onSave(userFile(QStringLiteral("Kept.map")));
    EXPECT_EQ(userPalette(QStringLiteral("Kept")).colors, builtIn.colors);
    EXPECT_EQ(host_.reloads, 1);
}

TEST_F(PaletteActionsTest, LargeBatchesAskFirst) {
    QStringList many;
    // One more than the largest batch that starts without asking: 201 files raise the question and
    // 200 do not. None of them exist, so the import that does run ends with 0 of 200.
    for (int i = 0; i < 201; ++i) many << root_.filePath(QStringLiteral("none%1.map").arg(i));
    actions_->handlePickedPaletteFiles(many);
    ASSERT_TRUE(alerts_.currentAlert().has_value());
    EXPECT_EQ(alerts_.currentAlert()->title, QStringLiteral("Import 201 Palettes?"));
    EXPECT_EQ(alerts_.currentAlert()->message,
              QStringLiteral("That's a lot of files at once — this will add up to 201 entries to My Palettes and "
                             "may take a moment."));
    alerts_.choose(QStringLiteral("Cancel"));
    EXPECT_FALSE(actions_->isImporting());

    many.removeLast();
    actions_->handlePickedPaletteFiles(many);  // 200: no question
    EXPECT_TRUE(actions_->isImporting());
    // Created after the start, which works because the finish arrives while the wait below runs
    // the event loop.
    QSignalSpy finished(actions_.get(), &PaletteActions::importFinished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
    EXPECT_EQ(lastAlert().title, QStringLiteral("Imported 0 of 200"));
}

TEST_F(PaletteActionsTest, PickedFilesImportThenReloadAndReport) {
    const QString good = root_.filePath(QStringLiteral("Good.map"));
    ASSERT_TRUE(writeBytes(good, PaletteLibrary::mapText(rampColors(5))));
    host_.current = QStringLiteral("Live");
    actions_->presentLocalImportPicker();
    ASSERT_EQ(picker_.requests.size(), 1u);
    QSignalSpy finished(actions_.get(), &PaletteActions::importFinished);
    // A file that is missing is reported by name and does not stop the other from being imported.
    picker_.requests[0].onOpen({good, root_.filePath(QStringLiteral("absent.map"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 20000));
    EXPECT_EQ(lastAlert().title, QStringLiteral("Imported 1 of 2"));
    EXPECT_TRUE(lastAlert().message.endsWith(QStringLiteral("Not imported: absent.map")));
    EXPECT_EQ(userPalette(QStringLiteral("Good")).colors, rampColors(5));
    EXPECT_EQ(host_.current, QStringLiteral("Live"));
    // Importing adds to the library without applying anything, so the mark stays as well. The
    // batch of two costs a single reload.
    EXPECT_EQ(host_.applied, 0);
    EXPECT_EQ(host_.reloads, 1);
}

}  // namespace
}  // namespace spiral

namespace spiral {
namespace {

// A host whose dialog parent is a real widget, so dialogs become children that a test can search
// for. It records reloads and ignores the other changes.
class WidgetHost final : public PaletteActionsHost {
public:
    const ColorTable& colorTable() const override { return table; }
    std::optional<QString> currentPaletteName() const override { return std::nullopt; }
    void setCurrentPaletteName(const std::optional<QString>&) override {}
    void applyPalette(const SavedPalette&) override {}
    void reloadPaletteCaches() override { ++reloads; }
    void refreshControlsFromState() override {}
    QWidget* dialogParent() override { return &window; }

    QWidget window;
    ColorTable table;
    int reloads = 0;
};

TEST(PaletteImportProgress, StoppingFromTheProgressDialogReportsWhatWasDone) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    PaletteLibrary library(root.filePath(QStringLiteral("Palettes")), root.filePath(QStringLiteral("none")));
    ScriptedAlertPresenter alerts;
    testing_support::ScriptedFilePicker picker;
    WidgetHost host;
    host.window.show();
    // Declared after everything it is given, so it is destroyed before the host's window and the
    // doubles.
    PaletteActions actions(library, alerts, picker, host);
    // Without a delay the dialog is already there when findChild looks for it right after the
    // start.
    actions.setProgressDelayMs(0);
    QStringList paths;
    for (int i = 0; i < 30; ++i) {
        const QString path = root.filePath(QStringLiteral("m%1.map").arg(i));
        ASSERT_TRUE(writeBytes(path, PaletteLibrary::mapText(rampColors(i))));
        paths << path;
    }
    QSignalSpy finished(&actions, &PaletteActions::importFinished);
    actions.importPaletteFiles(paths);
    auto* dialog = host.window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maximum(), 30);
    auto* stop = dialog->findChild<QPushButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QStringLiteral("Stop"));
    stop->click();
    // No wait is needed: the click ends the import and the signal is out before click() returns.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).value<ImportOutcome>().cancelled);
    EXPECT_TRUE(alerts.currentAlert()->message.contains(QStringLiteral("stopped")));
    // A stopped import still reloads, since files finished before the stop may already be in the
    // folder.
    EXPECT_EQ(host.reloads, 1);
    EXPECT_FALSE(actions.isImporting());
    // The dialog may need the event loop to run before it is gone, so its removal is waited for
    // and not checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.window.findChild<QProgressDialog*>() == nullptr; }));
}

}  // namespace
}  // namespace spiral
