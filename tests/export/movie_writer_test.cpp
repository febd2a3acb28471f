/*
 * Checks the movie export from the frame count of one cycle, through a movie encoded on disk, to
 * what a reader gets back from that file. The encode helper crops a two-tone picture to even
 * sides, keeps its first frame as the reference and runs the real writer. The tests then compare
 * the file with the result, progress and frame that encode left behind. The last two tests drive
 * the writer directly to see it refuse bad sizes, a wrong call order and an impossible path.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "engine/movie_frames.hpp"
#include "engine/parallel.hpp"
#include "platform/movie/movie_frame_maker.hpp"
#include "platform/movie/movie_pipeline.hpp"
#include "platform/movie/movie_writer.hpp"
#include "tests/export/export_fixtures.hpp"

namespace spiral {
namespace {

using testing::kTone;
using testing::readMovie;
using testing::twoToneCapture;

struct FrameCountCase {
    const char* name;
    double speed;
    int frames;
};

// Found by argument-dependent lookup, so it must stay in the namespace of the struct. Without it
// GoogleTest prints the raw bytes, pointer included.
void PrintTo(const FrameCountCase& c, std::ostream* os) { *os << c.name; }

class MovieFrameCount : public ::testing::TestWithParam<FrameCountCase> {};

// One cycle lasts 1 / speed seconds, so the count is 30 / speed rounded to nearest: 30 / 0.07 is
// 428.57 and gives 429, 30 / (4/7) is 52.5 and gives 53.
TEST_P(MovieFrameCount, IsOneCycleAtThirtyFramesPerSecond) {
    EXPECT_EQ(movieFrameCount(GetParam().speed), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MovieFrameCount,
                         ::testing::Values(FrameCountCase{"default", 0.12, 250}, FrameCountCase{"fastest", 1.0, 30},
                                           FrameCountCase{"slowest", 0.02, 1500}, FrameCountCase{"seventh", 0.07, 429},
                                           FrameCountCase{"halfway_rounds_up", 4.0 / 7.0, 53},
                                           FrameCountCase{"zero_counts_as_slowest", 0.0, 1500},
                                           FrameCountCase{"negative_counts_as_slowest", -1.0, 1500},
                                           FrameCountCase{"nan_counts_as_slowest", std::nan(""), 1500},
                                           FrameCountCase{"infinity_counts_as_fastest", INFINITY, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

// The colourised frames of a 65 x 49 picture written for real, then read back.
class H264MovieWriterTest : public ::testing::Test {
protected:
    // Returns the path of a movie that lives only as long as the fixture, since dir_ deletes its
    // folder on destruction. The outcome goes to result_, which callers must check before reading
    // the file.
    std::string encode(int width, int height, double speed, std::vector<int>* progress = nullptr) {
        MovieCapture capture = twoToneCapture(width, height);
        MovieFrameInputs inputs = std::move(capture.inputs);
        int w = 0;
        int h = 0;
        // The crop writes the records the frames are made from, 65 x 49 becoming 64 x 48. The
        // frame size has to follow it before inputs is moved into the frame maker.
        EXPECT_TRUE(cropToEvenSize(capture.snapshot.records, width, height, inputs.records, w, h));
        inputs.frameWidth = w;
        inputs.frameHeight = h;
        MovieFrameMaker frames(std::move(inputs), &executor_);
        frame0_ = frames.makeFrame(0, 1, nullptr);
        const std::string path = dir_.filePath("movie.mov").toStdString();
        H264MovieWriter writer;
        std::atomic<bool> cancel{false};
        result_ = writePaletteAnimationMovie(frames, movieFrameCount(speed), path, writer, &executor_, cancel,
                                             [progress](int done, int) {
                                                 if (progress) progress->push_back(done);
                                             });
        EXPECT_EQ(writer.lastError(), "");
        return path;
    }

    QTemporaryDir dir_;
    Executor executor_{2};
    std::vector<uint8_t> frame0_;
    // Starts as failed, so a success seen by a test can only come from the writer run.
    MovieWriteResult result_ = MovieWriteResult::failed;
};

TEST_F(H264MovieWriterTest, WritesAQuickTimeH264MovieOfTheEvenCroppedSize) {
    std::vector<int> progress;
    const std::string path = encode(65, 49, 1.0, &progress);
    ASSERT_EQ(result_, MovieWriteResult::success);
    const testing::MovieReadback movie = readMovie(path);
    ASSERT_TRUE(movie.opened);
    EXPECT_NE(movie.formatName.find("mov"), std::string::npos) << movie.formatName;
    EXPECT_TRUE(movie.isH264);
    EXPECT_EQ(movie.width, 64);
    EXPECT_EQ(movie.height, 48);
    EXPECT_GT(movie.extradataSize, 0) << "no avcC: players refuse such files";
    EXPECT_EQ(movie.packets, 30) << "frames lost in the encoder's lookahead";
    EXPECT_NEAR(movie.durationSeconds, 1.0, 1e-3);
    EXPECT_TRUE(movie.bt709Primaries);
    EXPECT_TRUE(movie.bt709Transfer);
    EXPECT_TRUE(movie.bt709Matrix);
    EXPECT_TRUE(movie.limitedRange);

    // Progress must arrive once per frame, in order and counting from 1, so the last report equals
    // the total of 30.
    std::vector<int> expected(30);
    for (int i = 0; i < 30; ++i) expected[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(progress, expected);
}

// Large enough that the colour conversion runs in slices on several threads.
TEST_F(H264MovieWriterTest, FirstFrameKeepsItsColoursUnderBT709) {
    const std::string path = encode(641, 481, 1.0);
    ASSERT_EQ(result_, MovieWriteResult::success);
    const testing::MovieReadback movie = readMovie(path);
    ASSERT_TRUE(movie.decodedFirstFrame);
    ASSERT_EQ(movie.frameWidth, 640);
    // Inside the flat exterior, away from the chroma edge at the interior, in the
    // first, a middle and the last rows.
    for (const int y : {2, 240, 477}) {
        SCOPED_TRACE(y);
        const std::array<int, 3> tone = movie.rgbAt(480, y);
        // Four bytes per pixel, red first, in rows of 640: for y = 2 the offset is (1280 + 480) *
        // 4 = 7040. The fourth byte is not compared.
        const size_t at = (static_cast<size_t>(y) * 640u + 480u) * 4u;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(tone[static_cast<size_t>(c)], frame0_[at + static_cast<size_t>(c)], 3) << c;
        }
        // The cast truncates rather than rounds, and the expected byte must be derived the same
        // way as the frame's.
        EXPECT_EQ(frame0_[at], static_cast<uint8_t>(kTone.r * 255));
        const std::array<int, 3> interior = movie.rgbAt(60, y);
        for (int c = 0; c < 3; ++c) EXPECT_LE(interior[static_cast<size_t>(c)], 3) << c;
    }
}

TEST(H264MovieWriter, RefusesOddSizesAndAppendingBeforeBeginning) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("odd.mov").toStdString();
    H264MovieWriter odd;
    EXPECT_FALSE(odd.begin(path, 65, 48, 30));
    EXPECT_FALSE(std::filesystem::exists(path));
    H264MovieWriter unopened;
    // A full-sized buffer, so the refusal below comes from the missing begin and not from the
    // data.
    const std::vector<uint8_t> frame(64 * 48 * 4);
    EXPECT_FALSE(unopened.appendFrame(frame.data(), 0));
    EXPECT_FALSE(unopened.finish());
}

TEST(H264MovieWriter, ReportsAFolderThatCannotBeWritten) {
    QTemporaryDir dir;
    // A path below a regular file: no user (root included) can create it.
    std::ofstream(dir.filePath("plain").toStdString()) << "x";
    H264MovieWriter writer;
    EXPECT_FALSE(writer.begin(dir.filePath("plain/movie.mov").toStdString(), 64, 48, 30));
    EXPECT_FALSE(writer.lastError().empty());
}

}  // namespace
}  // namespace spiral
