#pragma once
// Locale-independent number text for share links: the shortest form that reads back
// as the same double, and the strict reader of the link format.
#include <optional>
#include <string>
#include <string_view>

namespace spiral {

// "-0.75", "2.0", "0.0" for ordinary magnitudes, "1e-05", "-3.25e+16" beyond them;
// nothing for a value that is not finite.
std::optional<std::string> formatRoundTripNumber(double value);

// The whole text as one C-locale floating-point number (decimal or hexadecimal,
// "inf" and "nan" included); nothing when empty, led by whitespace or not consumed.
std::optional<double> parseLinkNumber(std::string_view text);

}  // namespace spiral
