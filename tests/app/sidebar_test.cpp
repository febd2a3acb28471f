/*
 * Checks what the sidebar shows: panel titles, the shortcut rows, the bookmark status with its
 * zoom, and the Julia picture kept by the controller. The tests change the controller's state
 * directly or through its actions, and call refreshControlsFromState() after a direct change,
 * since the labels are read right afterwards. They also check that opening a palette screen stops
 * auto exploration without touching colours or starting a render.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QTextDocument>

#include "app/components/palette_feature.hpp"
#include "app/explanations_overlay.hpp"
#include "widgets/controls/bracket_controls.hpp"
#include "controller_fixture.hpp"

namespace spiral::testing {
namespace {

TEST(SidebarPanels, PanelTitlesShowInUpperCase) {
    std::unique_ptr<QLabel> title(makePanelTitleLabel(QStringLiteral("Shortcuts")));
    EXPECT_EQ(title->text(), QStringLiteral("SHORTCUTS"));
}

class SidebarTest : public BuiltControllerFixture {
protected:
    void SetUp() override {
        BuiltControllerFixture::SetUp();
        root = controller->rootView();
    }

    // The label holds HTML. Passing it through a text document gives the plain lines, name first
    // and zoom second, so the tests do not depend on the markup.
    QString bookmarkStatus() const {
        QTextDocument document;
        document.setHtml(root->bookmarksStatusLabel->text());
        return document.toPlainText();
    }

    // Points into the controller's window without owning it; set in SetUp() once the base fixture
    // has built the window.
    MainLayout* root = nullptr;
};

TEST_F(SidebarTest, ShortcutsPanelShowsTheThirteenRowsInTableOrder) {
    const std::span<const ShortcutRow> rows = sidebarShortcutRows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[1].action, "Record Animation");
    EXPECT_EQ(rows[1].keys, "—");
    EXPECT_EQ(rows[12].action, "Zoom Forward");
    auto* list = root->findChild<QWidget*>(QStringLiteral("shortcutRows"));
    ASSERT_NE(list, nullptr);
    // The layout must hold one item per table row, so an extra spacer or heading in it would also
    // fail here.
    EXPECT_EQ(list->layout()->count(), 13);
}

TEST_F(SidebarTest, BookmarkStatusNamesTheCurrentBookmarkOverItsZoom) {
    EXPECT_EQ(bookmarkStatus(), QStringLiteral("Unsaved Location\n1.0×"));

    Bookmark b;
    b.name = "Seahorse";
    b.xmin = -0.75;
    b.xmax = -0.74609375;  // width 2^-8 exactly: zoom 1024
    b.ymin = 0.1;
    b.ymax = 0.103;
    b.paletteColors.colors = ColorTable(256, aColor{0.5, 0.5, 0.5});
    controller->applyBookmark(b);
    // 1024 is 1.024×10³, shown with one decimal.
    EXPECT_EQ(bookmarkStatus(), QStringLiteral("Seahorse\n1.0×10³"));
    ASSERT_TRUE(settle());

    // Navigation clears the name; a viewport without width reads as zoom 1.
    controller->state().names.currentBookmarkName.reset();
    // Both x bounds are equal, so the width is 0 and a zoom computed by dividing by it would not
    // be finite. The label then reads "1×", without the decimal.
    controller->state().nav.current = Viewport{0.25, 0.25, -0.1, 0.1};
    controller->refreshControlsFromState();
    EXPECT_EQ(bookmarkStatus(), QStringLiteral("Unsaved Location\n1×"));
    controller->state().nav.current = Viewport{};
}

TEST_F(SidebarTest, ALongBookmarkNameIsCutWithAnEllipsisAndComesBackWhenThereIsRoom) {
    const std::string longName = "A Very Long Bookmark Name That Cannot Possibly Fit Beside The Julia Panel";
    controller->state().names.currentBookmarkName = longName;
    controller->refreshControlsFromState();
    QLabel& label = *root->bookmarksStatusLabel;
    // The cut depends on the label's laid-out width; without a width the checks below would say
    // nothing.
    ASSERT_GT(label.width(), 0);
    const QString firstLine = bookmarkStatus().section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(firstLine.endsWith(QChar(0x2026))) << firstLine.toStdString();
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(firstLine), label.width());
    // chopped(1) drops the ellipsis, and what remains must be the untouched start of the name.
    EXPECT_TRUE(QString::fromStdString(longName).startsWith(firstLine.chopped(1)));

    controller->state().names.currentBookmarkName = "Short";
    controller->refreshControlsFromState();
    EXPECT_EQ(bookmarkStatus().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Short"));
}

TEST_F(SidebarTest, PaletteScreensStopAutoExplorationAndChangeNothingElse) {
    using Operation = void (PaletteFeature::*)();
    // Both screens open through member functions of one signature, so one loop applies the same
    // checks to each.
    for (Operation open : {&PaletteFeature::showBrowser, &PaletteFeature::showExplanations}) {
        controller->toggleAuto();
        ASSERT_TRUE(controller->state().modes.autoEnabled);
        const ColorTable palette = controller->state().coloring.colorTable;
        const uint64_t generation = controller->renderGeneration();
        (controller->palettes().*open)();
        EXPECT_FALSE(controller->state().modes.autoEnabled);
        EXPECT_FALSE(root->modeToggle(ToggleSlot::autoExplore)->isOn);
        EXPECT_EQ(controller->state().coloring.colorTable, palette);
        EXPECT_EQ(controller->renderGeneration(), generation);
        // The general explanations overlay is separate from the palette one and must stay closed
        // in both rounds.
        EXPECT_FALSE(explanationsOverlay()->isOpen());
    }
}

TEST_F(SidebarTest, KeepsTheNewestJuliaPicture) {
    ASSERT_FALSE(controller->lastJuliaImage().isNull());
    EXPECT_EQ(controller->lastJuliaImage().width(), julia().bufferWidth());
    const qint64 before = controller->lastJuliaImage().cacheKey();
    julia().publishImage();
    // QImage gives changed or new image data another cache key, so a different key shows that the
    // kept picture was replaced, even if its pixels look the same.
    EXPECT_NE(controller->lastJuliaImage().cacheKey(), before);
    EXPECT_EQ(controller->lastJuliaImage().size(), QSize(julia().bufferWidth(), julia().bufferHeight()));
}

}  // namespace
}  // namespace spiral::testing
