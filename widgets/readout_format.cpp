#include "widgets/readout_format.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace spiral {

namespace {

constexpr const char* kTimes = "×";  // U+00D7

// `value` with `decimals` digits after the '.', rounded as printf's "%.Nf" rounds.
std::string fixed(double value, int decimals) {
    // Wide enough for the largest double in fixed notation with its decimals.
    std::array<char, 400> buffer{};
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

// "m×10ᵉ" with m = zoom / 10^e rounded to one decimal; zoom is finite and at least 1.
std::string mantissaAndPower(double zoom, int exponent) {
    const double mantissa = zoom / std::pow(10.0, exponent);
    return fixed(mantissa, 1) + kTimes + "10" + superscriptExponent(exponent);
}

bool isPositiveAndFinite(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace

std::string superscriptExponent(long long value) {
    static constexpr std::array<const char*, 10> digits{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    for (const char c : std::to_string(value)) {
        if (c >= '0' && c <= '9') {
            text += digits[static_cast<size_t>(c - '0')];
        } else if (c == '-') {
            text += "⁻";
        } else {
            text += c;
        }
    }
    return text;
}

std::string formatZoom(double zoom) {
    if (!isPositiveAndFinite(zoom)) return std::string("—") + kTimes;
    if (zoom < 1000.0) return fixed(zoom, 1) + kTimes;
    // Truncation toward zero; zoom is at least 1000 here, so this is also the floor.
    const int exponent = static_cast<int>(std::log10(zoom));
    return mantissaAndPower(zoom, exponent) + kTimes;
}

std::string formatCenter(double x, double y) {
    const std::string imaginary = fixed(y, 4);
    // A negative y brings its own minus sign; testing the text rather than y keeps -0.0 from
    // reading "+-0.0000i".
    const char* sign = imaginary.starts_with('-') ? "" : "+";
    return fixed(x, 4) + sign + imaginary + "i";
}

std::string formatIterations(long long iterations) { return std::to_string(iterations); }

std::string formatRenderTime(double seconds) { return fixed(seconds, 2) + "s"; }

std::string zoomText(double zoom) {
    if (!isPositiveAndFinite(zoom)) return std::string("1") + kTimes;
    if (zoom < 10.0) return fixed(zoom, 1) + kTimes;
    return mantissaAndPower(zoom, static_cast<int>(std::floor(std::log10(zoom))));
}

}  // namespace spiral
