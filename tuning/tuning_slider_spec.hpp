#pragma once
// One slider row and one tab of the tuning table: everything the panel knows about a
// parameter, including how to read and change it.
#include <functional>
#include <string>
#include <vector>

namespace spiral {

struct TuningRange {
    double lower = 0;
    double upper = 1;
};

struct TuningSliderSpec {
    std::string title;  // upper case
    TuningRange range;
    bool isLog = false;  // logarithmic rows have lower > 0
    double defaultValue = 0;
    std::string formatString;  // printf-style, see formatSpecValue
    std::function<double()> get;
    std::function<void(double)> set;
    std::function<bool()> isEnabled;
    std::string about;  // help texts: lower-case start, no final stop
    std::string up;
    std::string down;

    std::string format(double value) const;
    // The help card's body: about, the range line, then the up and down lines when given.
    std::string helpText() const;
    bool enabled() const { return !isEnabled || isEnabled(); }
};

struct TuningTab {
    std::string name;  // upper case; also the key of the effect's recorded state
    std::vector<TuningSliderSpec> specs;
    std::function<bool()> isModeOn;
};

// Track position 0...1 of a value, and back; NaN and values outside the range pin to the ends.
double fractionForValue(const TuningSliderSpec& spec, double value);
double valueForFraction(const TuningSliderSpec& spec, double fraction);
// The value clamped into the row's range; NaN becomes the lower bound.
double clampToRange(const TuningSliderSpec& spec, double value);

}  // namespace spiral
