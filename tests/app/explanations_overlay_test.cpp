/*
 * Checks the explanations page in three stages: the texts it is built from, the page alone in a
 * plain window, and the page opened from the controller's own link. The texts are compared with
 * what the labels show, so an edit to the wording or to the shortcut table has to agree with both.
 * Fades run on a scheduler that the tests advance by hand, which lets them look at the page
 * halfway through. In the controller, opening the page also switches auto exploration off, and
 * closing it does not switch it on again.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include "widgets/controls/bracket_controls.hpp"
#include "app/explanations_overlay.hpp"
#include "controller_fixture.hpp"
#include "tests/support/manual_scheduler.hpp"

namespace spiral::testing {
namespace {

// What a label shows, as plain text with its line breaks.
QString shownText(const QLabel* label) {
    // For a rich-text label text() returns the markup, so it is run through a QTextDocument, which
    // turns line breaks and paragraphs into newlines that the tests can split on.
    if (label->textFormat() != Qt::RichText) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The column's labels in order, top to bottom.
std::vector<QLabel*> columnLabels(const ExplanationsOverlay& overlay) {
    std::vector<QLabel*> labels;
    QLayout* stack = overlay.contentColumn()->layout();
    for (int i = 0; i < stack->count(); ++i) {
        // The column also holds hairlines and may hold spacers. A spacer has a null widget, and
        // qobject_cast gives null for that as well as for a widget of another class, so both are
        // skipped.
        if (auto* label = qobject_cast<QLabel*>(stack->itemAt(i)->widget())) labels.push_back(label);
    }
    return labels;
}

// The body that follows the title `title`.
QString sectionBody(const ExplanationsOverlay& overlay, const QString& title) {
    const std::vector<QLabel*> labels = columnLabels(overlay);
    // Stops one short of the end because a body is read at i + 1. Written as an addition, since
    // size() - 1 would wrap around for an empty column.
    for (size_t i = 0; i + 1 < labels.size(); ++i) {
        if (labels[i]->text() == title) return shownText(labels[i + 1]);
    }
    // An unknown title gives an empty string, which fails the comparisons in the tests instead of
    // reading past the labels.
    return {};
}

TEST(ExplanationsText, KeyboardSectionListsTheShortcutTableRowForRow) {
    const QStringList lines = keyboardShortcutsText().split(QLatin1Char('\n'));
    const std::span<const ShortcutRow> rows = sidebarShortcutRows();
    // Both sizes are asserted, not just expected, because the loop indexes the two lists side by
    // side.
    ASSERT_EQ(lines.size(), 13);
    ASSERT_EQ(rows.size(), 13u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(lines[int(i)], QStringLiteral("• %1 — %2").arg(QString::fromUtf8(rows[i].action),
                                                                QString::fromUtf8(rows[i].keys)));
    }
    EXPECT_EQ(lines[0], QStringLiteral("• Save Image — Ctrl+S"));
    // The first dash separates action and keys; the second is the key text itself, for an action
    // without a shortcut.
    EXPECT_EQ(lines[1], QStringLiteral("• Record Animation — —"));
}

TEST(ExplanationsText, HowItWorksHasFourteenBulletsThenThreeParagraphs) {
    // A blank line separates the blocks, while the bullets are joined by single newlines, so all
    // of them land in the first part.
    const QStringList parts = howItWorksText().split(QStringLiteral("\n\n"));
    ASSERT_EQ(parts.size(), 4);
    const QStringList bullets = parts[0].split(QLatin1Char('\n'));
    ASSERT_EQ(bullets.size(), 14);
    for (const QString& bullet : bullets) EXPECT_TRUE(bullet.startsWith(QStringLiteral("• "))) << bullet.toStdString();
    EXPECT_TRUE(bullets[2].startsWith(QStringLiteral("• Right-click anywhere on the fractal, or on the Julia panel,")));
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("You don’t need to know any of the math involved to enjoy this")));
    EXPECT_TRUE(parts[2].startsWith(QStringLiteral("One more number worth knowing:")));
    EXPECT_TRUE(parts[3].startsWith(QStringLiteral("You'll also see a small Julia set panel")));
}

class ExplanationsOverlayPage : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1200, 800);
        overlay = new ExplanationsOverlay(scheduler, &window);
        window.show();
    }

    // Declared before the window and so destroyed after it: the window deletes the overlay, which
    // was given this scheduler.
    ManualScheduler scheduler;
    QWidget window;
    // Owned by the window as its Qt parent, so the tests never delete it.
    ExplanationsOverlay* overlay = nullptr;
};

TEST_F(ExplanationsOverlayPage, HoldsTheTaglineAndSixTitledSectionsBetweenHairlines) {
    EXPECT_EQ(overlay->closeButton()->text(), QStringLiteral("CLOSE  ESC"));
    const std::vector<QLabel*> labels = columnLabels(*overlay);
    ASSERT_EQ(labels.size(), 13u);  // tagline, then a title and a body per section
    EXPECT_TRUE(labels[0]->text().endsWith(QStringLiteral("Spiralmonger.")));
    const char* titles[] = {"WHAT AM I ACTUALLY LOOKING AT?", "A (VERY) SHORT HISTORY LESSON", "HOW IT WORKS",
                            "SOME OF THE MATHS INVOLVED",     "KEYBOARD SHORTCUTS",            "ABOUT"};
    // Titles sit at the odd places 1, 3, up to 11, each followed by its body; place 0 is the
    // tagline.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(labels[size_t(1 + 2 * i)]->text(), QString::fromUtf8(titles[i]));
    int items = 0;  // labels and hairlines
    QLayout* stack = overlay->contentColumn()->layout();
    for (int i = 0; i < stack->count(); ++i) items += stack->itemAt(i)->widget() != nullptr ? 1 : 0;
    // 13 labels and 6 hairlines. Spacers have no widget and are not counted.
    EXPECT_EQ(items, 19);

    EXPECT_EQ(sectionBody(*overlay, QStringLiteral("KEYBOARD SHORTCUTS")), keyboardShortcutsText());
    EXPECT_EQ(sectionBody(*overlay, QStringLiteral("HOW IT WORKS")), howItWorksText());
    EXPECT_TRUE(sectionBody(*overlay, QStringLiteral("WHAT AM I ACTUALLY LOOKING AT?"))
                    .startsWith(QStringLiteral("To paint the Mandelbrot set, we go point by point across the plane")));
    const QString maths = sectionBody(*overlay, QStringLiteral("SOME OF THE MATHS INVOLVED"));
    EXPECT_TRUE(maths.startsWith(QStringLiteral("The “WHAT AM I ACTUALLY LOOKING AT?” section above covers the core idea")));
    // Keeps only the lines that begin with a bullet, so the introductory text does not add to the
    // 7.
    EXPECT_EQ(maths.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^• "))).size(), 7);
}

TEST_F(ExplanationsOverlayPage, TextWrapsToTheVisibleWidthLessSixtyFourAndNeverScrollsSideways) {
    // The window shrinks and then grows past its first size, so a column width left over from an
    // earlier pass would be caught.
    for (QSize size : {QSize(1200, 800), QSize(860, 560), QSize(1600, 1000)}) {
        window.resize(size);
        overlay->fadeIn();
        // Lets pending resize and layout events run, so that the sizes below are the final ones.
        QCoreApplication::processEvents();
        ASSERT_EQ(overlay->size(), size);
        const QScrollArea& scroll = *overlay->scrollArea();
        EXPECT_EQ(scroll.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Hiding the bar does not reset its range, so a maximum of 0 shows that the content really
        // is no wider than the viewport.
        EXPECT_EQ(scroll.horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(scroll.verticalScrollBar()->maximum(), 0);  // all that text scrolls vertically
        // Measured from the viewport, which a vertical scroll bar may make narrower than the
        // window. The 64 are margins of 32 on each side.
        const int column = scroll.viewport()->width() - 64;
        for (QLabel* label : columnLabels(*overlay)) {
            EXPECT_EQ(label->width(), column) << label->text().left(30).toStdString();
            EXPECT_EQ(label->x(), 32);
        }
    }
}

TEST_F(ExplanationsOverlayPage, FadesInAndOutAndTakesNoClicksOnItsWayOut) {
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlay->fader().opacity(), 0.0);

    overlay->fadeIn();
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_FALSE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // At 80 ms the fade is still under way and 100 ms later it is complete, which places its
    // length between 80 and 180 ms.
    scheduler.advance(std::chrono::milliseconds(80));
    EXPECT_GT(overlay->fader().opacity(), 0.0);
    EXPECT_LT(overlay->fader().opacity(), 1.0);
    scheduler.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(overlay->fader().opacity(), 1.0);
    EXPECT_FALSE(overlay->fader().isFading());

    overlay->fadeOut();
    // Clicks must pass through from the moment the fade-out starts, while the page is still
    // visible, and not only once it is hidden.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(overlay->isHidden());
    scheduler.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(overlay->fader().opacity(), 0.0);
    EXPECT_TRUE(overlay->isHidden());
}

TEST_F(ExplanationsOverlayPage, ReopeningWhileItFadesOutKeepsItOpen) {
    overlay->fadeIn();
    scheduler.advance(std::chrono::milliseconds(200));
    overlay->fadeOut();
    // Short enough that the fade-out is still running when the page is opened again.
    scheduler.advance(std::chrono::milliseconds(64));
    overlay->fadeIn();
    // Far longer than either fade, so a hiding step left over from the interrupted fade-out would
    // have struck by now.
    scheduler.advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_EQ(overlay->fader().opacity(), 1.0);
}

using ExplanationsOverlayController = ControllerFixture;

TEST_F(ExplanationsOverlayController, OpeningStopsAutoExplorationForGoodAndClosingHidesThePage) {
    buildTiny();
    ASSERT_TRUE(settle());
    ExplanationsOverlay* overlay = explanationsOverlay();
    ASSERT_NE(overlay, nullptr);
    // The page already exists after the build, but closed; the link opens this same object.
    EXPECT_FALSE(explanationsOverlay()->isOpen());
    controller->toggleAuto();
    ASSERT_TRUE(controller->state().modes.autoEnabled);

    controller->rootView()->shortcutsExplanationsLink->click();
    EXPECT_FALSE(controller->state().modes.autoEnabled);
    // The switch in the bar has to follow the mode, though the mode was ended by the link and not
    // by the switch.
    EXPECT_FALSE(controller->rootView()->modeToggle(ToggleSlot::autoExplore)->isOn);
    EXPECT_TRUE(explanationsOverlay()->isOpen());
    EXPECT_EQ(overlay->geometry(), controller->rootView()->rect());
    scheduler.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(overlay->fader().opacity(), 1.0);

    overlay->closeButton()->click();
    scheduler.advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(explanationsOverlay()->isOpen());
    EXPECT_FALSE(controller->state().modes.autoEnabled);
    // Opening twice in a row is harmless.
    controller->showExplanationsOverlay();
    // Comes while the first call is still fading in, and must neither close the page nor leave it
    // half transparent.
    controller->showExplanationsOverlay();
    scheduler.advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(explanationsOverlay()->isOpen());
    EXPECT_EQ(overlay->fader().opacity(), 1.0);
    // Lets work that is still running finish before the fixture is torn down.
    ASSERT_TRUE(settle());
}

}  // namespace
}  // namespace spiral::testing
