/*
 * Drives a real panel widget against a fake tuning host and checks its tabs, slider layout,
 * dragging, reset, numeric entry, help card and placement. The tab specs read and write the fake's
 * fields, so a test either changes a field and refreshes the sliders, or acts on the panel and
 * looks at the fields. The fixture replaces the entry dialog with a callback that stores the
 * request and the answer function, which a test then calls as if the user had typed. The last two
 * tests cover the card's accessibility texts and the real dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "tests/tuning/fake_tuning_host.hpp"
#include "tuning/advanced_layout.hpp"
#include "tuning/ui/bracket_slider_control.hpp"
#include "tuning/ui/touch_watcher.hpp"
#include "tuning/ui/tuning_help_card.hpp"
#include "tuning/ui/tuning_panel_view.hpp"
#include "tuning/tuning_table.hpp"

namespace spiral {
namespace {

// A window-sized host with the panel floating 10 above a 146-high bar.
class PanelRig : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(1300, 810);
        panel = new TuningPanelView(&host);
        // Left edge 1300 - 20 - 485 = 795 puts the right edge at 1280, 20 short of the host's. Top
        // 810 - 146 + 11 = 675 and height 124 end at 799, inside the 810-high host.
        panel->setGeometry(1300 - 20 - 485, 810 - 146 + 11, 485, 124);
        panel->setTabs(buildTuningTabs(tuningHost));
        panel->present = [this](const NumericEntryRequest& request, std::function<void(const QString&)> onSet) {
            lastRequest = request;
            answer = std::move(onSet);
        };
        host.show();
        QCoreApplication::processEvents();
    }
    // Looks only among the sliders of the selected tab, so select the tab first; a title that is
    // not there gives nullptr.
    BracketSliderControl* slider(const std::string& title) const {
        for (BracketSliderControl* s : panel->sliders()) {
            if (s->spec().title == title) return s;
        }
        return nullptr;
    }
    // Leaves the selection as it was when no tab has this name, so a misspelt name shows up only
    // later, as a missing slider.
    void selectTabNamed(const std::string& name) {
        for (std::size_t i = 0; i < panel->tabs().size(); ++i) {
            if (panel->tabs()[i].name == name) panel->selectTab(static_cast<int>(i));
        }
    }

    // Declared before `host` so that it is destroyed after it: the panel is a child of `host`, and
    // its slider specs read the fake.
    FakeTuningHost tuningHost;
    QWidget host;
    TuningPanelView* panel = nullptr;
    NumericEntryRequest lastRequest;
    std::function<void(const QString&)> answer;
};

TEST_F(PanelRig, OneSliderPerRowSplitFourAndRest) {
    ASSERT_EQ(panel->tabLabels().size(), 6u);
    // Expected sliders per tab, in tab order. Rows 0 to 3 go in the left column and the rest in
    // the right, so a tab of 6 splits 4 and 2, and a tab of 3 leaves the right column empty.
    const std::size_t rows[] = {4, 2, 4, 3, 6, 6};
    for (int i = 0; i < 6; ++i) {
        panel->selectTab(i);
        ASSERT_EQ(panel->sliders().size(), rows[i]) << panel->tabs()[static_cast<std::size_t>(i)].name;
        for (std::size_t k = 0; k < rows[i]; ++k) {
            const BracketSliderControl* s = panel->sliders()[k];
            EXPECT_EQ(s->spec().title, panel->tabs()[static_cast<std::size_t>(i)].specs[k].title);
            const bool left = s->mapTo(panel, QPoint(0, 0)).x() < panel->width() / 2;
            EXPECT_EQ(left, k < 4) << s->spec().title;
        }
    }
    QCoreApplication::processEvents();
    // Four rows fill the left column from y 33 to 117 without reaching the reset mark's row.
    panel->selectTab(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->sliders()[0]->mapTo(panel, QPoint(0, 0)).y(), 33);
    EXPECT_EQ(panel->sliders()[3]->mapTo(panel, QPoint(0, 0)).y() + 21, 117);
}

TEST_F(PanelRig, SelectionSurvivesReassignmentAndFallsBackToTheLast) {
    EXPECT_EQ(panel->selectedIndex(), 0);
    panel->selectTab(4);
    panel->setTabs(buildTuningTabs(tuningHost));
    EXPECT_EQ(panel->selectedIndex(), 4);
    EXPECT_EQ(panel->sliders().size(), 6u);
    std::vector<TuningTab> two = buildTuningTabs(tuningHost);
    two.resize(2);
    // Index 4 is out of range for two tabs, so the selection drops to the last one, 1. The
    // selectTab(7) and selectTab(-1) below are ignored and not clamped: clamping -1 would have
    // given 0.
    panel->setTabs(two);
    EXPECT_EQ(panel->selectedIndex(), 1);
    EXPECT_EQ(panel->sliders().size(), 2u);
    panel->selectTab(7);
    panel->selectTab(-1);
    EXPECT_EQ(panel->selectedIndex(), 1);
    panel->setTabs({});
    EXPECT_TRUE(panel->sliders().empty());
}

TEST_F(PanelRig, DragRefreshesTheOtherSlidersButNotTheDraggedOne) {
    selectTabNamed("RELIEF");
    BracketSliderControl* drama = slider("DRAMA");
    BracketSliderControl* direction = slider("DIRECTION");
    ASSERT_TRUE(drama && direction);
    const QPoint start(static_cast<int>(drama->trackRect().center().x()), 10);
    QTest::mousePress(drama, Qt::LeftButton, {}, start);
    const double dragged = drama->current();
    // DRAMA reads back lower than set once the light clamps at a corner; the dragged value stays.
    tuningHost.lightX = 0.85;
    tuningHost.lightY = 0;
    // Changing DIRECTION gives the panel cause to read the host again, where the light was just
    // moved by hand. DRAMA is still pressed and has to keep the value the pointer gave it.
    direction->setValue(0);
    EXPECT_EQ(drama->current(), dragged);
    QTest::mouseRelease(drama, Qt::LeftButton, {}, start);
    EXPECT_GT(tuningHost.lightSets, 0);
}

TEST_F(PanelRig, ResetSkipsDisabledRowsAndKeepsTheCardOpen) {
    tuningHost.frequency_ = 5.0;
    tuningHost.cycleOffset_ = 0.5;
    tuningHost.animationSpeed_ = 0.5;  // SPEED is disabled: the animation is off
    tuningHost.tuning.curve = 2.0;
    panel->refreshSliders();
    panel->showHelp(slider("CURVE"));
    panel->resetCurrentTab();
    EXPECT_EQ(tuningHost.frequency_, 2.0);
    EXPECT_EQ(tuningHost.cycleOffset_, 0.0);
    // Frequency, offset and curve go from 5.0, 0.5 and 2.0 back to 2.0, 0.0 and 1.0, while the
    // disabled row keeps its 0.5.
    EXPECT_EQ(tuningHost.animationSpeed_, 0.5);
    EXPECT_EQ(tuningHost.tuning.curve, 1.0);
    EXPECT_NE(panel->helpCard(), nullptr);
    for (BracketSliderControl* s : panel->sliders()) EXPECT_EQ(s->current(), clampToRange(s->spec(), s->spec().get()));
}

struct EntryCase {
    const char* name;
    const char* text;
    std::optional<double> expected;  // nothing: the parameter stays
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// A comma works as the decimal point, so "1,5" is 1.5. Numbers outside 0.40 to 2.50 are clamped
// (1e9 to 2.5, -5 to 0.4), while text that is not wholly a number, such as one with a leading
// blank, changes nothing.
const EntryCase kEntries[] = {
    {"DecimalComma", "1,5", 1.5},  {"Point", "0.75", 0.75}, {"AboveRange", "1e9", 2.5},
    {"BelowRange", "-5", 0.4},     {"LeadingBlank", " 1", {}}, {"TrailingLetter", "1a", {}},
    {"Empty", "", {}},             {"CommaAndPoint", "1,5.0", {}},
};

class NumericEntry : public PanelRig, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NumericEntry, TypedTextSetsTheClampedValueOrNothing) {
    tuningHost.tuning.curve = 1.25;
    panel->refreshSliders();
    panel->presentNumericEntry(slider("CURVE"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(lastRequest.title, "Curve");
    EXPECT_EQ(lastRequest.message, "Enter a value from 0.40 to 2.50.");
    EXPECT_EQ(lastRequest.prefill, "1.25");
    answer(QString::fromUtf8(GetParam().text));
    // The starting 1.25 is not among the expected results, so a refused entry can be told from one
    // that sets something.
    EXPECT_EQ(tuningHost.tuning.curve, GetParam().expected.value_or(1.25));
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PanelRig, UnchangedPrefillKeepsTheExactValue) {
    selectTabNamed("RELIEF");
    panel->presentNumericEntry(slider("EDGE CALM"));
    EXPECT_EQ(lastRequest.prefill, "0.6");
    // 0.6000000238418579 is the float nearest to 0.6 widened to double, and it is shown as "0.6".
    // Parsing that text would shift the value slightly and save it, so an answer equal to the
    // prefill has to count as no change.
    answer(lastRequest.prefill);
    EXPECT_EQ(tuningHost.tuning.reliefEdgeCalm, 0.6000000238418579);
    EXPECT_EQ(tuningHost.saves, 0);
    answer(QStringLiteral("0.6"));  // the same text typed again is still the prefill
    EXPECT_EQ(tuningHost.tuning.reliefEdgeCalm, 0.6000000238418579);
    // Differs from the prefill as text, so it is parsed and stores the double 0.6, although the
    // number reads the same.
    answer(QStringLiteral("0.60"));
    EXPECT_EQ(tuningHost.tuning.reliefEdgeCalm, 0.6);
}

TEST_F(PanelRig, HelpCardPlacementAndClosing) {
    selectTabNamed("SOUND");
    BracketSliderControl* right = slider("SHOCKWAVE");
    panel->showHelp(right);
    TuningHelpCard* card = panel->helpCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parentWidget(), &host);
    // QRect::right() and bottom() are one less than left + width and top + height, hence the + 1
    // here and below. With the panel's right edge at 1280 and a width of 330, the card starts at x
    // 950.
    EXPECT_EQ(card->geometry().right() + 1, panel->geometry().right() + 1);
    EXPECT_EQ(card->width(), 330);
    // The card ends 6 below the bottom of the 21-high slider, so it extends upward from there
    // whatever its height.
    EXPECT_EQ(card->geometry().bottom() + 1, right->mapTo(&host, QPoint(0, 21)).y() + 6);

    // A second card replaces the first; a re-layout at the same size keeps it.
    panel->showHelp(slider("SENSITIVITY"));
    EXPECT_NE(panel->helpCard(), card);
    EXPECT_EQ(panel->helpCard()->x(), slider("SENSITIVITY")->mapTo(&host, QPoint(0, 0)).x() - 8);
    panel->dismissHelpIfHostResized();
    EXPECT_NE(panel->helpCard(), nullptr);
    host.resize(1299, 810);
    panel->dismissHelpIfHostResized();
    EXPECT_EQ(panel->helpCard(), nullptr);

    panel->showHelp(right);
    panel->hide();
    EXPECT_EQ(panel->helpCard(), nullptr);
    panel->show();
    EXPECT_EQ(panel->helpCard(), nullptr);
}

TEST_F(PanelRig, ClickingTheHelpZoneOpensTheCardAndAClickOnItClosesIt) {
    TouchWatcher watcher(&host);
    int touches = 0;
    watcher.onTouchBegan = [&] {
        ++touches;
        panel->closeHelpCard();  // as the controller wires it
    };
    BracketSliderControl* curve = slider("CURVE");
    QTest::mouseClick(curve, Qt::LeftButton, {}, QPoint(20, 10));
    // The watcher saw the press first and closed nothing; the slider then opened the card.
    ASSERT_NE(panel->helpCard(), nullptr);
    TuningHelpCard* card = panel->helpCard();
    // closeHelpCard() runs first and the card then handles the same press, so closing twice must
    // do no harm and the card object has to outlive the event.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));  // watcher and card both close it
    EXPECT_EQ(panel->helpCard(), nullptr);
    EXPECT_GE(touches, 2);
    QCoreApplication::processEvents();
    // processEvents() called outside an event loop leaves deferred deletions waiting, so they are
    // asked for by type, to let widgets closed with deleteLater() go before the fixture does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpCardInAMainWindow, APressOnASiblingWidgetClosesIt) {
    // As in the explorer: the card's host is the main window's central widget, beside the picture.
    QMainWindow window;
    auto* host = new QWidget;
    window.setCentralWidget(host);
    window.resize(1300, 810);
    auto* picture = new QWidget(host);
    picture->setGeometry(0, 0, 1300, 600);
    FakeTuningHost tuningHost;
    auto* panel = new TuningPanelView(host);
    panel->setGeometry(1300 - 20 - 485, 810 - 146 + 11, 485, 124);
    panel->setTabs(buildTuningTabs(tuningHost));
    TouchWatcher watcher(host);
    watcher.onTouchBegan = [panel] { panel->closeHelpCard(); };
    window.show();
    QCoreApplication::processEvents();

    panel->showHelp(panel->sliders().front());
    ASSERT_NE(panel->helpCard(), nullptr);
    const QPoint outside(10, 10);
    ASSERT_FALSE(panel->helpCard()->geometry().contains(picture->mapTo(host, outside)));
    QTest::mouseClick(picture, Qt::LeftButton, {}, outside);
    EXPECT_EQ(panel->helpCard(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PanelRig, TabMarkersFollowTheEffects) {
    tuningHost.effects[static_cast<int>(TuningEffect::glow)] = true;
    panel->updateTabLabels();
    EXPECT_TRUE(panel->tabLabels()[2]->text().contains(QStringLiteral("• ")));
    EXPECT_FALSE(panel->tabLabels()[0]->text().contains(QStringLiteral("• ")));
    EXPECT_FALSE(panel->tabLabels()[3]->text().contains(QStringLiteral("• ")));
}

// Pictures of the panel for looking at, placed as the window places it: floating above the
// 146-high bar over the render area (left of the 300-wide sidebar), or docked in the bar.
struct ShotCase {
    const char* name;
    int width;
    int height;
    bool docked;
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class PanelShots : public PanelRig, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(PanelShots, FitTheirPlaceWithoutClipping) {
    const ShotCase& c = GetParam();
    const QString dir = QDir::tempPath() + QStringLiteral("/spiral-tuning-shots");
    QDir().mkpath(dir);
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x28, 0x30));
    host.setPalette(dark);
    host.setAutoFillBackground(true);
    host.resize(c.width, c.height);
    // For Small, 860 x 560, the render area is 560 x 414 and the bar starts at y 414; for Wide,
    // 1600 x 1000, the bar is 1300 wide and runs from y 854 to 1000.
    const QRectF renderArea(0, 0, c.width - 300, c.height - 146);
    const QRectF bar(0, c.height - 146, c.width - 300, 146);
    const QRectF frame = c.docked ? dockedPanelFrame(bar, 158 + 560) : floatingPanelFrame(renderArea, bar.top());
    // Only the width varies between the cases: 860 and 1300 must float, 1600 must dock. The frame
    // above is picked by the case's own flag, so this check ties that flag to the real rule.
    EXPECT_EQ(targetPanelPlacement(c.width, true, false),
              c.docked ? TuningPanelPlacement::docked : TuningPanelPlacement::floating);
    if (c.docked) {
        EXPECT_TRUE(bar.contains(frame));
    } else {
        EXPECT_TRUE(renderArea.contains(frame));
    }
    panel->setGeometry(frame.toRect());
    panel->setOverlayStyle(!c.docked);
    panel->applyChromeStyle();
    tuningHost.effects[static_cast<int>(TuningEffect::relief)] = true;
    selectTabNamed("RELIEF");
    QCoreApplication::processEvents();
    for (BracketSliderControl* s : panel->sliders()) {
        EXPECT_GE(s->width(), 200) << s->spec().title;
        EXPECT_LE(s->mapTo(panel, QPoint(0, s->height())).y(), 117) << s->spec().title;
    }
    EXPECT_TRUE(panel->grab().save(dir + QStringLiteral("/panel-%1.png").arg(QLatin1String(c.name))));
    panel->showHelp(slider("SHADOW"));
    QCoreApplication::processEvents();
    ASSERT_NE(panel->helpCard(), nullptr);
    const QRect card = panel->helpCard()->geometry();
    EXPECT_GE(card.left(), 8);
    EXPECT_GE(card.top(), 8);
    EXPECT_LE(card.right() + 1, c.width - 8);
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/window-%1.png").arg(QLatin1String(c.name))));
}

const ShotCase kShots[] = {
    {"Small", 860, 560, false},
    {"Large", 1300, 810, false},
    {"Wide", 1600, 1000, true},
};

INSTANTIATE_TEST_SUITE_P(Windows, PanelShots, ::testing::ValuesIn(kShots),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace spiral

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace spiral {
namespace {

TEST(HelpCardAccessibility, TitleValueAndHint) {
    TuningHelpCard card(QStringLiteral("GLOW BOOST"), QStringLiteral("How much treble flares."));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&card);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Glow Boost");
    EXPECT_EQ(accessible->text(QAccessible::Value), "How much treble flares.");
    EXPECT_EQ(accessible->text(QAccessible::Description), "Click to close");
}

TEST(NumericEntryDialog, SetHandsBackTheTypedText) {
    QWidget window;
    window.show();
    const NumericEntryPresenter present = makeDialogNumericEntryPresenter(&window);
    QString answered;
    // The call returns with the dialog still open, so the test can find it as a child of `window`
    // and answer it. `answered` is captured by reference and has to exist until accept() has run
    // the callback.
    present({QStringLiteral("Curve"), QStringLiteral("Enter a value from 0.40 to 2.50."), QStringLiteral("1")},
            [&](const QString& text) { answered = text; });
    QInputDialog* dialog = window.findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->textValue(), "1");
    EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("Enter a value from 0.40 to 2.50.")));
    EXPECT_EQ(dialog->okButtonText(), "Set");
    dialog->setTextValue(QStringLiteral("1,5"));
    dialog->accept();
    // The dialog passes the text on unparsed; turning "1,5" into 1.5 is left to the receiver, as
    // the NumericEntry cases check for the panel.
    EXPECT_EQ(answered, "1,5");
}

}  // namespace
}  // namespace spiral
