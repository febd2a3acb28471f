// Writes screenshots of the window with its palette views for a person to look at; skipped
// unless SPIRAL_SHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPixmap>

#include "app/components/palette_feature.hpp"
#include "controller_fixture.hpp"
#include "palettes/ui/palette_explanations_overlay.hpp"
#include "palettes/palette_library.hpp"
#include "widgets/grid/card_grid_view.hpp"
#include "palettes/ui/palette_browser.hpp"
#include "palettes/ui/palette_grid_model.hpp"

namespace spiral::testing {
namespace {

// A window size and the number of palettes of the user's own to create before the window is built.
struct ShotCase {
    QSize size;
    int userPalettes;
};

// Prints a case as, for example, 1300x810_5.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.size.width() << "x" << c.size.height() << "_" << c.userPalettes; }

// The fixture already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class PaletteWindowShots : public ControllerFixture, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(PaletteWindowShots, WriteTheWindow) {
    const QString dir = qEnvironmentVariable("SPIRAL_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SPIRAL_SHOT_DIR not set";
    QDir().mkpath(dir);
    const ShotCase c = GetParam();
    {
        // The user's palettes are saved before build(), so they are in the folder when the window
        // starts.
        PaletteLibrary library(paletteDir.path());
        const std::vector<SavedPalette> builtIn = library.loadBuiltInPalettes();
        for (int i = 0; i < c.userPalettes; ++i) {
            // Steps of seven spread the choices: five palettes take indices 0, 7, 14, 21 and 28,
            // wrapped to the list's length. The list must not be empty, or the remainder would
            // divide by zero.
            const SavedPalette& from = builtIn[size_t(i * 7) % builtIn.size()];
            // The running number keeps the names distinct even when wrapping picks the same
            // palette twice.
            ASSERT_TRUE(library.save(QStringLiteral("My %1 number %2").arg(from.name).arg(i + 1), from.colors));
        }
    }
    controller->build();
    MainLayout* root = controller->rootView();
    root->resize(c.size);
    root->show();
    ASSERT_TRUE(settle());
    // Needs at least four built-in palettes.
    const SavedPalette current = controller->palettes().builtInPalettes()[3];
    controller->applyPalette(current.name.toStdString(), current.colors);
    ASSERT_TRUE(settle());
    // The common start of the file names, such as 1300x810_5 inside the chosen folder.
    const QString tag = QStringLiteral("%1/%2x%3_%4").arg(dir).arg(c.size.width()).arg(c.size.height()).arg(c.userPalettes);
    root->grab().save(tag + QStringLiteral("_window.png"));
    controller->palettes().showBrowser();
    scheduler.advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
    root->grab().save(tag + QStringLiteral("_browser.png"));
    {
        PaletteBrowser& browser = *controller->palettes().browser();
        CardGridView& grid = *browser.grid();
        // The first card's centre is in viewport coordinates, so the event goes to the viewport
        // and carries the matching screen position as well.
        const QPoint at = grid.visualRect(browser.model()->cardIndex(0, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &event);
        // When no menu has opened, its picture is skipped and the test goes on.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->grab().save(tag + QStringLiteral("_menu.png"));
            menu->close();
        }
    }
    controller->palettes().hideBrowser();
    scheduler.advance(std::chrono::milliseconds(400));
    controller->palettes().showExplanations();
    // The explanations are given real time to appear, unlike the browser, whose fade moves with
    // the test's scheduler.
    QTest::qWait(400);
    root->grab().save(tag + QStringLiteral("_explanations.png"));
    controller->palettes().hideExplanations();
    QTest::qWait(400);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaletteWindowShots,
                         ::testing::Values(ShotCase{QSize(1300, 810), 0}, ShotCase{QSize(1300, 810), 5},
                                           ShotCase{QSize(860, 560), 0}, ShotCase{QSize(860, 560), 5}),
                         [](const ::testing::TestParamInfo<ShotCase>& param) {
                             // Test names cannot hold spaces or punctuation, so a case becomes,
                             // for example, w1300_h810_mine5.
                             return QStringLiteral("w%1_h%2_mine%3")
                                 .arg(param.param.size.width())
                                 .arg(param.param.size.height())
                                 .arg(param.param.userPalettes)
                                 .toStdString();
                         });

}  // namespace
}  // namespace spiral::testing
