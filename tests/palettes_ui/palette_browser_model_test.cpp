/*
 * Pins down what the palette browser shows, mostly through plain functions that need no widget:
 * sections, list order and current marks, grid sizes, and the colours sampled for a card's
 * gradient. The last test builds real context menus from the actions object and triggers their
 * entries, with scripted doubles answering. Palettes are made in memory, so these checks do not
 * depend on stored files.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>

#include "tests/palettes_ui/palette_test_doubles.hpp"
#include "tests/palettes/palette_test_support.hpp"
#include "palettes/ui/palette_actions.hpp"
#include "palettes/palette_browser_model.hpp"
#include "palettes/palette_library.hpp"
#include "platform/alert_presenter.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

// The palettes share the seed 0 ramp, so tests tell them apart by name and by the built-in flag.
SavedPalette named(const char* name, bool builtIn) {
    return SavedPalette{QString::fromUtf8(name), testing_support::rampColors(), builtIn, {}};
}

TEST(PaletteBrowserSections, MineOnlyWhenThereAreUserPalettes) {
    const std::vector<SavedPalette> builtIn{named("Ember", true), named("Abyss", true)};
    auto sections = paletteBrowserSections({}, builtIn);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, QStringLiteral("Built-in"));
    EXPECT_EQ(sections[0].palettes.size(), 2u);

    sections = paletteBrowserSections({named("Ember", false)}, {});
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].title, QStringLiteral("Mine"));
    EXPECT_TRUE(sections[1].palettes.empty());  // the built-in section stays, even empty
}

TEST(PaletteList, UserPalettesThenBuiltInsAndDoubleMarks) {
    const std::vector<SavedPalette> user{named("Ember", false)};
    const std::vector<SavedPalette> builtIn{named("Abyss", true), named("Ember", true)};
    // User palettes come first, so the row is 0 Ember (user), 1 Abyss, 2 Ember (built-in). Index 3
    // is past the end and, like -1, gives null.
    ASSERT_NE(paletteListItem(user, builtIn, 2), nullptr);
    EXPECT_TRUE(paletteListItem(user, builtIn, 2)->isBuiltIn);
    EXPECT_EQ(paletteListItem(user, builtIn, 3), nullptr);
    EXPECT_EQ(paletteListItem(user, builtIn, -1), nullptr);
    const std::optional<QString> current = QStringLiteral("Ember");
    // The mark is a bare name, so a user palette and a built-in that share it are both marked. The
    // comparison is case-sensitive.
    EXPECT_TRUE(isCurrentPalette(current, user[0]));
    EXPECT_TRUE(isCurrentPalette(current, builtIn[1]));
    EXPECT_FALSE(isCurrentPalette(QStringLiteral("ember"), user[0]));
    EXPECT_FALSE(isCurrentPalette(std::nullopt, user[0]));
}

struct MetricsCase {
    double available;
    int columns;
    double cardWidth;
};

void PrintTo(const MetricsCase& c, std::ostream* os) { *os << c.available; }

class PaletteGridTable : public testing::TestWithParam<MetricsCase> {};

// The numbers fit cards with gaps of 10: two of 190 and one gap fill 390, and three with two gaps
// fill 590. At 389 a second column does not fit, so one card takes the full width. Narrow and zero
// widths still give one column, which keeps a division by the column count valid.
TEST_P(PaletteGridTable, OneMoreColumnPer200) {
    const PaletteGridMetrics m = paletteBrowserMetrics(GetParam().available);
    EXPECT_EQ(m.columns, GetParam().columns);
    EXPECT_DOUBLE_EQ(m.cardWidth, GetParam().cardWidth);
    EXPECT_EQ(m.cardHeight, 76);
}

INSTANTIATE_TEST_SUITE_P(Widths, PaletteGridTable,
                         testing::Values(MetricsCase{389, 1, 389}, MetricsCase{390, 2, 190}, MetricsCase{590, 3, 190},
                                         MetricsCase{100, 1, 100}, MetricsCase{0, 1, 0}),
                         [](const testing::TestParamInfo<MetricsCase>& row) {
                             // Test names cannot hold a decimal point, so the width is cut to a
                             // whole number: 389 becomes "w389".
                             std::string name = "w";
                             name += std::to_string(static_cast<int>(row.param.available));
                             return name;
                         });

TEST(GradientColors, SamplesEvenlyWithTheEndsIncluded) {
    ColorTable ramp;
    for (int k = 0; k < 256; ++k) ramp.push_back({static_cast<double>(k), 0, 0});
    std::vector<double> picked;
    for (const aColor& c : paletteGradientSamples(ramp, 12)) picked.push_back(c.r);
    // Sample i of 12 sits at i * 255 / 11, rounded down: i = 5 gives 115.9 and so 115, and i = 11
    // gives exactly 255.
    EXPECT_EQ(picked, (std::vector<double>{0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231, 255}));

    const ColorTable three{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    picked.clear();
    for (const aColor& c : paletteGradientSamples(three, 12)) picked.push_back(c.r);
    // With fewer colours than samples, entries repeat. The position is i * 2 / 11 rounded down, so
    // the last colour appears just once, at the end.
    EXPECT_EQ(picked, (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));

    EXPECT_TRUE(paletteGradientSamples({}, 12).empty());
    // A single colour is not repeated to fill the count, so callers may get fewer samples than
    // they asked for.
    EXPECT_EQ(paletteGradientSamples({{5, 0, 0}}, 12).size(), 1u);
    EXPECT_EQ(paletteGradientSamples(three, 1).size(), 1u);
    EXPECT_TRUE(paletteGradientSamples(three, 0).empty());
    // Both results fit 60 percent of the card height with a ceiling of 40: 100 would give 60 and
    // is held at 40, while 30 gives 18.
    EXPECT_EQ(paletteCardScrimHeight(100), 40);
    EXPECT_DOUBLE_EQ(paletteCardScrimHeight(30), 18);
}

TEST(PaletteContextMenu, BuiltInsOfferShareAndDuplicateOnly) {
    QTemporaryDir root;
    PaletteLibrary library(root.filePath(QStringLiteral("Palettes")));
    ScriptedAlertPresenter alerts;
    testing_support::ScriptedFilePicker picker;
    testing_support::FakePaletteHost host;
    auto actions = std::make_unique<PaletteActions>(library, alerts, picker, host);

    const auto titles = [](const QMenu& menu) {
        QStringList out;
        for (QAction* a : menu.actions()) {
            if (!a->isSeparator()) out << a->text();
        }
        return out;
    };
    QMenu builtInMenu;
    actions->addContextMenuItems(builtInMenu, named("Ember", true));
    EXPECT_EQ(titles(builtInMenu), (QStringList{QStringLiteral("Ember"), QStringLiteral("Share…"),
                                                QStringLiteral("Duplicate…")}));
    // The first entry is the palette's name as a heading, so it cannot be chosen.
    EXPECT_FALSE(builtInMenu.actions().front()->isEnabled());

    QMenu userMenu;
    actions->addContextMenuItems(userMenu, named("Mine", false));
    EXPECT_EQ(titles(userMenu), (QStringList{QStringLiteral("Mine"), QStringLiteral("Share…"),
                                             QStringLiteral("Duplicate…"), QStringLiteral("Rename…"),
                                             QStringLiteral("Delete")}));
    userMenu.actions().back()->trigger();
    ASSERT_TRUE(alerts.currentAlert().has_value());
    EXPECT_EQ(alerts.currentAlert()->title, QStringLiteral("Delete “Mine”?"));
    alerts.choose(QStringLiteral("Cancel"));

    // The menu outlives the actions object here, so its entries must do nothing once triggered.
    actions.reset();
    userMenu.actions().at(3)->trigger();  // Rename… after the actions have gone
    EXPECT_FALSE(alerts.isPresenting());
}

}  // namespace
}  // namespace spiral
