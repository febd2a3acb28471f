/*
 * Checks that the bookmarks panel turns a name and a horizontal range into its status text, and
 * that clicks on its two links reach the callbacks set by the owner.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <optional>
#include <string>

#include "app/controls/bracket_controls.hpp"
#include "bookmarks/ui/bookmarks_panel.hpp"

namespace spiral {
namespace {

TEST(BookmarksPanel, StatusNamesTheBookmarkOverTheZoom) {
    BookmarksPanel panel;
    panel.resize(300, BookmarksPanel::panelHeight);
    panel.show();
    EXPECT_EQ(panel.statusName(), QStringLiteral("Unsaved Location"));
    EXPECT_EQ(panel.statusZoom(), QStringLiteral("1.0×"));
    // The range spans 0.0002 - (-0.0002) = 0.0004. Zoom 10⁴ at that span matches 4 / 0.0004.
    panel.setStatus(std::nullopt, -0.0002, 0.0002);
    EXPECT_EQ(panel.statusZoom(), QStringLiteral("1.0×10⁴"));
    panel.setStatus(std::string("Seahorse <Valley>"), -0.75, -0.74);
    EXPECT_EQ(panel.statusName(), QStringLiteral("Seahorse <Valley>"));
    // statusName returns the name as it was set, while the label text holds it escaped, since
    // QLabel could otherwise take <Valley> for a tag.
    EXPECT_TRUE(panel.statusLabel()->text().contains(QStringLiteral("Seahorse &lt;Valley&gt;")))
        << "names are shown as text, never as markup";
    EXPECT_EQ(panel.height(), 118);
}

TEST(BookmarksPanel, LinksCallTheirActions) {
    BookmarksPanel panel;
    panel.resize(300, BookmarksPanel::panelHeight);
    panel.show();
    int expands = 0, explanations = 0;
    panel.onExpand = [&] { ++expands; };
    panel.onExplanations = [&] { ++explanations; };
    QTest::mouseClick(panel.expandButton(), Qt::LeftButton);
    QTest::mouseClick(panel.explanationsLink(), Qt::LeftButton);
    EXPECT_EQ(expands, 1);
    EXPECT_EQ(explanations, 1);
}

}  // namespace
}  // namespace spiral
