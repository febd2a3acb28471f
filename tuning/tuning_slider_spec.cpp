/*
 * Formats a slider row's texts and maps its value to a track position and back, on a linear or
 * logarithmic scale.
 */
#include "tuning/tuning_slider_spec.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tuning/value_format.hpp"

namespace spiral {

std::string TuningSliderSpec::format(double value) const { return formatSpecValue(formatString, value); }

std::string TuningSliderSpec::helpText() const {
    std::string first = about;
    if (!first.empty()) {
        const unsigned char c = static_cast<unsigned char>(first.front());
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters and must stay as they are.
        if (c < 0x80) first.front() = static_cast<char>(std::toupper(c));
    }
    std::string text = first + ".\n";
    text += "Range " + format(range.lower) + " to " + format(range.upper) + "; default " + format(defaultValue) + ".";
    if (!up.empty()) text += "\nUp: " + up + ".";
    if (!down.empty()) text += "\nDown: " + down + ".";
    return text;
}

double fractionForValue(const TuningSliderSpec& spec, double value) {
    const double lo = spec.range.lower;
    const double hi = spec.range.upper;
    double t = 0;
    if (spec.isLog) {
        const double v = value > lo ? value : lo;  // NaN and anything not above lo count as lo
        // Equal ratios take equal track lengths: in the range 0.25 to 4, the value 1 sits at 0.5.
        t = (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo));
    } else {
        t = (value - lo) / (hi - lo);
    }
    // Equal bounds can give 0/0, and std::clamp would pass the NaN on.
    if (std::isnan(t)) return 0;
    return std::clamp(t, 0.0, 1.0);
}

double valueForFraction(const TuningSliderSpec& spec, double fraction) {
    const double t = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const double lo = spec.range.lower;
    const double hi = spec.range.upper;
    // Interpolates between the logarithms, the inverse of fractionForValue: 0.5 in the range 0.25
    // to 4 gives back 1.
    if (spec.isLog) return std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * t);
    return lo + (hi - lo) * t;
}

double clampToRange(const TuningSliderSpec& spec, double value) {
    if (std::isnan(value)) return spec.range.lower;
    return std::clamp(value, spec.range.lower, spec.range.upper);
}

}  // namespace spiral
