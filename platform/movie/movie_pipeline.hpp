#pragma once
// The frame loop of a palette-animation movie: colours frame k + 1 while the sink
// encodes frame k, reports each appended frame and stops between frames when asked.
// Runs on the recorder's own thread (or a benchmark's); never throws.
#include <atomic>
#include <functional>
#include <string>

namespace spiral {

class Executor;
class MovieFrameMaker;
class MovieSink;

inline constexpr int movieFramesPerSecond = 30;
// The speeds the settings allow, in palette cycles per second.
inline constexpr double movieMinAnimationSpeed = 0.02;
inline constexpr double movieMaxAnimationSpeed = 1.0;

// Frames of one palette cycle at `animationSpeed` cycles per second, 30 per second:
// max(2, round(30 / speed)), halves away from zero. The speed is first kept within
// the settings' range (a non-finite or non-positive one counts as the slowest).
int movieFrameCount(double animationSpeed);

enum class MovieWriteResult { success, failed, cancelled };

// Writes `frameCount` frames of `frames` (frame k at phase k / frameCount) to
// `path` through `sink`. `progress(done, total)` follows every appended frame, on
// this thread. `cancel` is read between frames. `executor` colours rows in parallel
// (null: serially). The incomplete file is left to the caller.
MovieWriteResult writePaletteAnimationMovie(MovieFrameMaker& frames, int frameCount, const std::string& path,
                                            MovieSink& sink, Executor* executor, const std::atomic<bool>& cancel,
                                            const std::function<void(int done, int total)>& progress);

}  // namespace spiral
