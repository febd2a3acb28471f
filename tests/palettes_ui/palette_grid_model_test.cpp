// The palette grid model's search for the current palette and its hand-over of copies.
#include <gtest/gtest.h>

#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

#include "palettes/ui/palette_grid_model.hpp"

namespace spiral {
namespace {

// Every palette gets the same two colours, black and white, so the tests can tell palettes apart
// by name and flag alone.
SavedPalette named(const QString& name, bool builtIn) {
    SavedPalette p;
    p.name = name;
    p.isBuiltIn = builtIn;
    p.colors = {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}};
    return p;
}

// The three names differ, so a found name has one possible place: "Fire" sits in section 1, row 1.
std::vector<PaletteSection> twoSections() {
    return {{QStringLiteral("Mine"), {named(QStringLiteral("Mine A"), false)}},
            {QStringLiteral("Built-in"), {named(QStringLiteral("Abyss"), true), named(QStringLiteral("Fire"), true)}}};
}

TEST(PaletteGridModelSearch, FirstMarkedCardFindsTheCurrentPaletteAnywhere) {
    struct Case {
        const char* name;
        std::optional<QString> current;
        int section, row;  // -1: none
    };
    const Case cases[] = {
        {"no current palette", std::nullopt, -1, -1},
        {"in the first section", QStringLiteral("Mine A"), 0, 0},
        {"deep in the second", QStringLiteral("Fire"), 1, 1},
        {"a name that is not there", QStringLiteral("Nope"), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaletteGridModel model;
        model.setSections(twoSections());
        model.setCurrentName(c.current);
        const QModelIndex found = model.firstMarkedCard();
        // A section of -1 stands for no match, and the model must then return an invalid index,
        // not the first card.
        if (c.section < 0) {
            EXPECT_FALSE(found.isValid());
        } else {
            EXPECT_EQ(found, model.cardIndex(c.section, c.row));
        }
    }
}

TEST(PaletteGridModelSearch, TheCallbackGetsACopyThatOutlivesAReload) {
    PaletteGridModel model;
    model.setSections(twoSections());
    QString seen;
    QPoint where;
    // Emptying the sections drops the palette the model held, and p is read only afterwards. A
    // reference into the model would dangle here, so the callback must be given a copy.
    std::function<void(const SavedPalette&, const QPoint&)> callback = [&](const SavedPalette& p, const QPoint& pos) {
        model.setSections({});  // the owner reloads while the palette is in hand
        seen = p.name;
        where = pos;
    };
    handPaletteTo(callback, model, model.cardIndex(1, 0), QPoint(3, 4));
    EXPECT_EQ(seen, QStringLiteral("Abyss"));
    EXPECT_EQ(where, QPoint(3, 4));

    // Sections and unset callbacks hand nothing over.
    model.setSections(twoSections());
    seen.clear();
    // A top-level index is a section. Clearing the name first makes a stray call show up, as it
    // would fill it again.
    handPaletteTo(callback, model, model.index(0, 0), QPoint());
    EXPECT_TRUE(seen.isEmpty());
    std::function<void(const SavedPalette&)> unset;
    // Calling an empty std::function throws std::bad_function_call, so getting past this line
    // proves the check for an unset callback.
    handPaletteTo(unset, model, model.cardIndex(0, 0));
}

}  // namespace
}  // namespace spiral
