// Pictures of the window in advanced mode, for looking at, written only when
// SPIRAL_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "app/components/tuning_panel_host.hpp"
#include "controller_fixture.hpp"
#include "tuning/ui/advanced_mode_tag.hpp"
#include "tuning/ui/bracket_slider_control.hpp"
#include "tuning/ui/tuning_panel_view.hpp"

namespace spiral::testing {
namespace {

class TuningShots : public ControllerFixture {};

// Each window size gives two pictures, one of the panel alone and one after a click on a slider.
// The same window goes through all four sizes, so what one pass changes, the next pass inherits.
TEST_F(TuningShots, WriteTheWindowInEachPlacement) {
    const QString dir = qEnvironmentVariable("SPIRAL_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SPIRAL_SHOT_DIR not set";
    QDir().mkpath(dir);
    controller->build();
    MainLayout& root = *controller->rootView();
    root.resize(860, 560);
    root.show();
    ASSERT_TRUE(settle());
    // A tap on the tag switches modes: this one turns advanced mode on, and the tap after the loop
    // turns it off.
    controller->tuningHost().tag()->onTap();
    for (QSize size : {QSize(860, 560), QSize(1300, 810), QSize(1450, 810), QSize(1500, 900)}) {
        root.resize(size);
        QCoreApplication::processEvents();
        ASSERT_TRUE(settle());
        const QString name = QStringLiteral("%1/tuning_%2x%3").arg(dir).arg(size.width()).arg(size.height());
        root.grab().save(name + QStringLiteral(".png"));
        TuningPanelView& panel = *controller->tuningHost().panel();
        panel.selectTab(4);
        // The last slider is taken after the tab is chosen; back() needs at least one slider in
        // the list.
        BracketSliderControl* slider = panel.sliders().back();
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(4, slider->height() / 2));
        QCoreApplication::processEvents();
        root.grab().save(name + QStringLiteral("_help.png"));
        // Puts the help away and returns to tab 0, so that the next size's first picture doesn't
        // start with this pass's help and tab.
        controller->tuningHost().hideTuningHelp();
        panel.selectTab(0);
    }
    // Back in standard mode with a tuning off its default: the amber dot.
    controller->explorer().setAnimationSpeed(0.3);
    controller->tuningHost().tag()->onTap();
    root.resize(860, 560);
    QCoreApplication::processEvents();
    root.grab().save(dir + QStringLiteral("/tuning_standard_dot.png"));
}

}  // namespace
}  // namespace spiral::testing
