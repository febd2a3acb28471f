/*
 * Runs a table of names through withoutHiddenCharacters, once as QString and once as UTF-8
 * std::string, and expects the same characters to survive in both forms.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/name_characters.hpp"

namespace spiral {
namespace {

TEST(NameCharacters, LineSeparatorsAndFormatCharactersGoEverythingElseStays) {
    struct Case {
        const char* label;
        QString name;
        QString kept;
    };
    // U+E0041 and U+1F300 each take two UTF-16 units in a QString, so a check of single units
    // could not tell the one that goes from the one that stays. Tabs, newlines and outer spaces
    // must come through unchanged.
    const Case cases[] = {
        {"plain", QStringLiteral("Seahorse Valley"), QStringLiteral("Seahorse Valley")},
        {"direction_override", QStringLiteral("\u202Egpj.exe"), QStringLiteral("gpj.exe")},
        {"zero_width_space_alone", QStringLiteral("\u200B"), QString()},
        {"separators", QStringLiteral("a\u2028b\u2029c"), QStringLiteral("abc")},
        {"byte_order_mark_and_soft_hyphen", QStringLiteral("\uFEFFsea\u00ADhorse"), QStringLiteral("seahorse")},
        {"format_past_the_first_plane", QString::fromUcs4(U"tag\U000E0041ged"), QStringLiteral("tagged")},
        {"accents_and_wide_kept", QString::fromUcs4(U"e\u0301t\u00E9 \U0001F300"), QString::fromUcs4(U"e\u0301t\u00E9 \U0001F300")},
        {"spaces_and_controls_left_to_the_caller", QStringLiteral(" a\tb\n "), QStringLiteral(" a\tb\n ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(withoutHiddenCharacters(c.name), c.kept);
        EXPECT_EQ(withoutHiddenCharacters(c.name.toStdString()), c.kept.toStdString());
    }
}

}  // namespace
}  // namespace spiral
