#pragma once
// Locale-independent printing and reading of slider values.
#include <optional>
#include <string>
#include <string_view>

namespace spiral {

// printf-style formatting of one double: %f, %e and %g conversions with the '+' and ' '
// flags and a precision, and %% for a percent sign; other bytes (UTF-8 "×", "°") pass
// through. Always uses '.' as the decimal point, whatever the process locale.
std::string formatSpecValue(std::string_view format, double value);

// Numeric entry: ',' is read as '.', then the whole text must be one number (sign,
// fraction, exponent, hexadecimal, inf and nan forms). Empty text, a leading blank or
// control character, or anything left over gives nothing.
std::optional<double> parseNumericEntry(std::string_view text);

// Each word's first letter upper case, the rest lower case ("GLOW BOOST" -> "Glow Boost").
std::string capitalizedWords(std::string_view text);

}  // namespace spiral
