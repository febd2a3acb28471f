#pragma once
// The texts of the readout and of the bookmark status line, as pure functions. They ignore every
// locale (the decimal mark is always '.', integers never get grouping separators) and return UTF-8.
#include <string>

namespace spiral {

// The decimal digits of `value` as superscript characters ("-12" becomes "⁻¹²").
std::string superscriptExponent(long long value);

// The readout's zoom factor: "12.3×" below 1000, otherwise mantissa and power of ten, "2.5×10³×".
// The mantissa is rounded only by the one decimal, so 9.96 × 10³ reads "10.0×10³×". A factor that
// is not finite or not positive has no exponent to show and reads "—×".
std::string formatZoom(double zoom);

// The readout's centre, four decimals each: "-0.7500+0.1000i", "-0.7500-0.1000i".
std::string formatCenter(double x, double y);

// The readout's iteration ceiling: plain decimal digits.
std::string formatIterations(long long iterations);

// The readout's render time in seconds, two decimals: "0.38s".
std::string formatRenderTime(double seconds);

// The zoom notation of the bookmark features: "2.5×" below 10, otherwise "1.2×10⁴" (no trailing
// sign); "1×" for a factor that is not finite or not positive.
std::string zoomText(double zoom);

}  // namespace spiral
