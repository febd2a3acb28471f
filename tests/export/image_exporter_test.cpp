/*
 * Drives an ImageExporter through a scripted save dialog, scripted alerts and a fixed clock, so no
 * window opens and the suggested name is known. exportImage only asks where to save; the file is
 * written, or the alert shown, once a test answers the chooser. The fixture's picture borrows a
 * byte buffer that the tests overwrite in between, which shows whose pixels reach the file. The
 * failure tests also look at what is left in the folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "app/export/file_save_chooser.hpp"
#include "app/export/image_exporter.hpp"
#include "app/export/wall_clock.hpp"
#include "platform/alert_presenter.hpp"
#include "tests/support/file_size_limit.hpp"
#include "tests/support/scripted_alert_presenter.hpp"

namespace spiral {
namespace {

class ImageExporterTest : public ::testing::Test {
protected:
    // A picture as the views publish it: RGBX over bytes the view keeps writing.
    QImage publishedPicture(int width, int height, double devicePixelRatio) {
        bytes_.resize(static_cast<size_t>(width) * height * 4);
        // Colour bytes follow 17 * i + 3 modulo 256 and each fourth byte is 255, so the first
        // pixel is 3, 20, 37, 255. Neighbouring pixels differ, which makes a swapped channel or a
        // shifted row show up in the comparison.
        for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(17 * i + 3);
        // The image doesn't copy the buffer: bytes_ must outlive it and must not be resized while
        // it is in use.
        QImage image(bytes_.data(), width, height, width * 4, QImage::Format_RGBX8888);
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }

    QTemporaryDir dir_;
    std::vector<uint8_t> bytes_;
    ScriptedAlertPresenter alerts_;
    ScriptedFileSaveChooser chooser_;
    FixedWallClock clock_{1700000000.9};
    // Declared last because it is built from the members above; it is also destroyed before them.
    ImageExporter exporter_{alerts_, chooser_, clock_, dir_.path()};
};

TEST_F(ImageExporterTest, WithoutAPictureAsksNothing) {
    EXPECT_FALSE(exporter_.exportImage(QImage()));
    EXPECT_TRUE(chooser_.requests().empty());
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageExporterTest, SuggestsTheNameOfTheClocksSecond) {
    ASSERT_TRUE(exporter_.exportImage(publishedPicture(3, 2, 1.0)));
    ASSERT_TRUE(chooser_.current().has_value());
    EXPECT_EQ(chooser_.current()->suggestedPath, QDir(dir_.path()).filePath(QStringLiteral("Spiralmonger-1700000000.png")));
    EXPECT_EQ(chooser_.current()->defaultSuffix, QStringLiteral("png"));
}

// The file holds the picture as it was when exported, at the buffer's pixel size:
// rows written into the buffer while the dialog is open never reach it.
TEST_F(ImageExporterTest, WritesThePublishedBytesAtThePixelSize) {
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        ASSERT_TRUE(exporter_.exportImage(publishedPicture(3, 2, ratio)));
        // Copied before the buffer is cleared, as the expected content of the file.
        const std::vector<uint8_t> published = bytes_;
        std::fill(bytes_.begin(), bytes_.end(), 0);  // the next render
        const QString path = dir_.filePath(QStringLiteral("out-%1.png").arg(ratio));
        ASSERT_TRUE(chooser_.choose(path));
        QImage decoded(path);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.width(), 3);
        EXPECT_EQ(decoded.height(), 2);
        // Brings the decoded picture to the byte order of the buffer; the fourth bytes match
        // because they were 255 from the start.
        decoded = decoded.convertToFormat(QImage::Format_RGBA8888);
        std::vector<uint8_t> read;
        for (int y = 0; y < decoded.height(); ++y) {
            read.insert(read.end(), decoded.constScanLine(y), decoded.constScanLine(y) + decoded.width() * 4);
        }
        EXPECT_EQ(read, published);
    }
    EXPECT_TRUE(alerts_.presented().empty());
}

// Two ways to have no usable folder: "missing" does not exist, and "plain" is a regular file, so
// nothing can be created below it.
TEST_F(ImageExporterTest, AFolderThatCannotBeWrittenShowsTheAlertAndLeavesNoFile) {
    QFile plain(dir_.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& path : {dir_.filePath(QStringLiteral("missing/picture.png")),
                                dir_.filePath(QStringLiteral("plain/picture.png"))}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(exporter_.exportImage(publishedPicture(3, 2, 1.0)));
        ASSERT_TRUE(chooser_.choose(path));
        ASSERT_TRUE(alerts_.currentAlert().has_value());
        EXPECT_EQ(alerts_.currentAlert()->title, QStringLiteral("Couldn't Save Image"));
        EXPECT_FALSE(QFileInfo::exists(path));
        // Answered here so that the check for the second path can't be met by the first path's
        // alert.
        ASSERT_TRUE(alerts_.choose(QStringLiteral("OK")));
    }
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});
}

// A picture larger than what is left on the disk: the file it would replace keeps its
// bytes and the alert names the cause, not "Unknown error".
TEST_F(ImageExporterTest, AFullDiskSaysSoAndKeepsTheOldFile) {
    const QString path = dir_.filePath(QStringLiteral("picture.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture saved yesterday");
    }
    const QImage picture = publishedPicture(200, 120, 1.0);
    uint32_t noise = 12345;  // incompressible, so the PNG is far larger than what is left
    // The picture still points at bytes_, so this changes its pixels in place. 200 x 120 pixels
    // take 96000 bytes, far above the 4096 the limit allows.
    for (uint8_t& byte : bytes_) byte = static_cast<uint8_t>((noise = noise * 1664525u + 1013904223u) >> 24);
    ASSERT_TRUE(exporter_.exportImage(picture));
    {
        // Covers only the answer, which is when the file is written; the limit is gone again
        // before the checks.
        const FileSizeLimit full(4096);
        ASSERT_TRUE(chooser_.choose(path));
    }
    ASSERT_TRUE(alerts_.currentAlert().has_value());
    EXPECT_EQ(alerts_.currentAlert()->title, QStringLiteral("Couldn't Save Image"));
    EXPECT_EQ(alerts_.currentAlert()->message.toStdString(),
              "“picture.png” couldn't be written: " + FileSizeLimit::cause());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the picture saved yesterday"));
    // Hidden files are listed too, so a partial file left under a dotted name would fail this.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture.png")});
}

TEST_F(ImageExporterTest, AnAnswerAfterTheExporterIsGoneIsDropped) {
    auto exporter = std::make_unique<ImageExporter>(alerts_, chooser_, clock_, dir_.path());
    ASSERT_TRUE(exporter->exportImage(publishedPicture(3, 2, 1.0)));
    // The chooser still holds the request, and with it the callbacks of an exporter that no longer
    // exists.
    exporter.reset();
    const QString path = dir_.filePath(QStringLiteral("late.png"));
    ASSERT_TRUE(chooser_.choose(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace spiral
