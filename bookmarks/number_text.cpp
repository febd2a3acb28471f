#include "bookmarks/number_text.hpp"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace spiral {

std::optional<std::string> formatRoundTripNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, result.ptr);
    if (plain) {
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    // to_chars writes "1e-05" and "1e+16" already: sign and two digits at least.
    return text;
}

std::optional<double> parseLinkNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char first = text.front();
    if (first == ' ' || first == '\t' || first == '\n' || first == '\r' || first == '\v' || first == '\f') {
        return std::nullopt;
    }
    const std::string copy(text);
    if (copy.size() != std::char_traits<char>::length(copy.c_str())) return std::nullopt;  // embedded NUL
    // The C locale explicitly: the application object sets the user's locale, under
    // which plain strtod would expect a decimal comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace spiral
