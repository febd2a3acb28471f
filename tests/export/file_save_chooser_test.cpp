#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include "app/export/file_save_chooser.hpp"

namespace spiral {
namespace {

struct StartCase {
    const char* name;
    bool folderExists;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SaveDialogStart : public ::testing::TestWithParam<StartCase> {};

// The dialog opens in the suggested folder with the suggested name; a folder that
// does not exist (no Videos folder, say) gives the home folder rather than wherever
// the process happens to run.
TEST_P(SaveDialogStart, OpensWhereItShould) {
    QTemporaryDir dir;
    const QString folder = GetParam().folderExists ? dir.path() : dir.filePath(QStringLiteral("missing"));
    QWidget window;
    DialogFileSaveChooser chooser(&window);
    bool cancelled = false;
    ASSERT_TRUE(chooser.chooseSaveFile(FileSaveRequest{QStringLiteral("Save"),
                                                       QDir(folder).filePath(QStringLiteral("Spiralmonger-1.png")),
                                                       QStringLiteral("PNG Image (*.png)"), QStringLiteral("png"),
                                                       {}, [&cancelled] { cancelled = true; }}));
    EXPECT_TRUE(chooser.isPresenting());
    auto* dialog = window.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    const QString expected = GetParam().folderExists ? QDir(folder).canonicalPath() : QDir::home().canonicalPath();
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), expected);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // A second request while one is up is dropped.
    EXPECT_FALSE(chooser.chooseSaveFile(FileSaveRequest{}));

    dialog->reject();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(chooser.isPresenting());
}

INSTANTIATE_TEST_SUITE_P(Folders, SaveDialogStart,
                         ::testing::Values(StartCase{"Existing", true}, StartCase{"Missing", false}),
                         [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace spiral
