// Where the palette file dialogs open: the last folder used or Documents while they
// exist, otherwise home, never the folder the process was started in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>

#include "palettes/ui/file_picker.hpp"

namespace spiral {
namespace {

// A home of the test's own, so Documents can be there or not.
class ScopedHome {
public:
    ScopedHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~ScopedHome() {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isEmpty()) {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            qputenv("XDG_CONFIG_HOME", oldConfig_);
        }
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;
    QString path(const char* name = "") const { return QDir(dir_.filePath(QString::fromUtf8(name))).canonicalPath(); }
    bool make(const char* name) const { return QDir(dir_.path()).mkpath(QString::fromUtf8(name)); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

struct StartCase {
    const char* name;
    bool documentsExist;
    bool lastFolderGone;  // a save was made into a folder removed since
    const char* expected;  // below home; "" is home itself
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class SaveLocationStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SaveLocationStart, OpensInAFolderThatExists) {
    const StartCase& c = GetParam();
    const ScopedHome home;
    if (c.documentsExist) {
        ASSERT_TRUE(home.make("Documents"));
    }
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));  // somewhere that is neither
    QWidget window;
    DialogFilePicker picker(&window);
    const auto startOf = [&window] {
        auto* dialog = window.findChild<QFileDialog*>();
        const QString folder = dialog != nullptr ? QDir(dialog->directory()).canonicalPath() : QString();
        delete dialog;
        return folder;
    };
    if (c.lastFolderGone) {
        ASSERT_TRUE(home.make("Shared"));
        picker.pickSaveLocation(QStringLiteral("Save a copy as…"), QStringLiteral("Fire.map"), {}, {});
        auto* dialog = window.findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        emit dialog->fileSelected(home.path("Shared") + QStringLiteral("/Fire.map"));
        startOf();
        ASSERT_TRUE(QDir(home.path("Shared")).removeRecursively());
    }
    picker.pickSaveLocation(QStringLiteral("Save a copy as…"), QStringLiteral("Fire.map"), {}, {});
    EXPECT_EQ(startOf(), home.path(c.expected));

    // The open dialog too, after the folder it last opened from has gone.
    ASSERT_TRUE(home.make("Downloads"));
    bool picked = false;
    picker.pickFilesToOpen(QStringLiteral("Import Palettes"), {}, [&picked](const QStringList&) { picked = true; });
    auto* open = window.findChild<QFileDialog*>();
    ASSERT_NE(open, nullptr);
    emit open->filesSelected({home.path("Downloads") + QStringLiteral("/a.map")});
    EXPECT_TRUE(picked);
    startOf();
    ASSERT_TRUE(QDir(home.path("Downloads")).removeRecursively());
    picker.pickFilesToOpen(QStringLiteral("Import Palettes"), {}, {});
    EXPECT_EQ(startOf(), home.path());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveLocationStart,
                         ::testing::Values(StartCase{"documents", true, false, "Documents"},
                                           StartCase{"no_documents", false, false, ""},
                                           StartCase{"last_folder_gone", true, true, "Documents"},
                                           StartCase{"last_folder_gone_no_documents", false, true, ""}),
                         [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace spiral
