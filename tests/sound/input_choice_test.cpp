/*
 * Checks chooseInput, which picks a recording source by index from a list and the default source's
 * name. A monitor is passed over even when it is the default, and an empty result means there is
 * nothing to record from.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sound/input_choice.hpp"

namespace spiral {
namespace {

struct ChoiceCase {
    const char* name;
    std::vector<InputSource> sources;
    std::string defaultName;
    std::optional<std::size_t> chosen;
};

class InputChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(InputChoice, RecordsFromTheDefaultMicrophoneElseTheFirstElseNone) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(chooseInput(c.sources, c.defaultName), c.chosen);
}

const InputSource monitor{"speakers.monitor", true};
const InputSource headset{"headset_mic", false};
const InputSource webcam{"webcam_mic", false};

// The expected index counts every entry of the list, monitors included. In DefaultMissing no entry
// matches the name, so the choice falls to the first that is no monitor: headset, at index 1.
// NoDefaultNamed likewise skips the monitor and yields webcam at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputChoice,
    testing::Values(ChoiceCase{"DefaultPresent", {monitor, headset, webcam}, "webcam_mic", 2},
                    ChoiceCase{"DefaultFirstOfTwo", {headset, webcam}, "headset_mic", 0},
                    ChoiceCase{"DefaultMissing", {monitor, headset, webcam}, "unplugged_mic", 1},
                    ChoiceCase{"NoDefaultNamed", {monitor, webcam}, "", 1},
                    ChoiceCase{"DefaultIsAMonitor", {monitor, headset}, "speakers.monitor", 1},
                    ChoiceCase{"OnlyAMonitor", {monitor}, "speakers.monitor", std::nullopt},
                    ChoiceCase{"NoInputs", {}, "", std::nullopt}),
    [](const testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace spiral
