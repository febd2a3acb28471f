/*
 * Converts slider values to text and typed text back to numbers without consulting the process
 * locale. Printing scans the format once, copying ordinary bytes and handing recognised
 * conversions to std::to_chars through one helper; reading goes through strtod_l with a "C"
 * numeric locale. That locale handle is the only state kept between calls.
 */
#include "tuning/value_format.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace spiral {
namespace {

void appendNumber(std::string& out, double value, char conversion, int precision, char signFlag) {
    // As in printf, a missing precision means 6, and %g treats 0 as one significant digit.
    if (precision < 0) precision = 6;
    if (conversion == 'g' && precision == 0) precision = 1;
    const std::chars_format style = conversion == 'f'   ? std::chars_format::fixed
                                    : conversion == 'e' ? std::chars_format::scientific
                                                        : std::chars_format::general;
    // The longest case fits: a sign, 309 integer digits, the point and the 60 decimals the caller
    // allows make 371 characters.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    if (error != std::errc()) return;
    // to_chars writes the minus itself, so the flag is added only when the sign bit is clear; -0.0
    // therefore gets no '+'.
    if (signFlag != 0 && !std::signbit(value)) out.push_back(signFlag);
    out.append(buffer, end);
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return locale;
}

}  // namespace

std::string formatSpecValue(std::string_view format, double value) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        char signFlag = 0;
        while (j < format.size() && (format[j] == '+' || format[j] == ' ')) {
            // '+' wins over ' ' in either order.
            if (format[j] == '+' || signFlag == 0) signFlag = format[j];
            ++j;
        }
        int precision = -1;
        if (j < format.size() && format[j] == '.') {
            precision = 0;
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                // Capping at each digit keeps the int from overflowing and the result within
                // appendNumber's buffer: "%.250f" goes 2, 25, then 60.
                precision = std::min(precision * 10 + (format[j] - '0'), 60);
                ++j;
            }
        }
        if (j < format.size() && (format[j] == 'f' || format[j] == 'e' || format[j] == 'g')) {
            appendNumber(out, value, format[j], precision, signFlag);
            i = j;
        } else {
            // Not a conversion we know: keep the text as it stands.
            out.append(format.substr(i, j - i));
            // The loop's ++i then lands on j, so the byte that stopped the scan is read afresh:
            // "%5.1f" comes out unchanged, as widths are not supported.
            i = j - 1;
        }
    }
    return out;
}

std::optional<double> parseNumericEntry(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text.front());
    // strtod_l would skip leading blanks by itself, so they have to be refused here.
    if (std::isspace(first) || std::iscntrl(first)) return std::nullopt;
    std::string copy(text);
    for (char& c : copy) {
        if (c == ',') c = '.';
    }
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, cLocale());
    // Parsing must reach the very end: "1,5" gives 1.5, but "1,234.5" becomes "1.234.5", stops at
    // the second point and is refused.
    if (end != copy.c_str() + copy.size() || end == copy.c_str()) return std::nullopt;
    return value;
}

std::string capitalizedWords(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            wordStart = false;  // inside a multi-byte letter: leave its bytes alone
        } else if (std::isalnum(u)) {
            c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}

}  // namespace spiral
