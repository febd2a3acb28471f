#include "engine/outside_json.hpp"

#include <cstring>

namespace spiral {

int jsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0;
    int deepest = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
            case '"':
                // To the closing quote: one after an even run of backslashes (records are
                // mostly long base64 strings, so this is the scan's main path).
                for (const char* q = p + 1;; ++q) {
                    q = static_cast<const char*>(std::memchr(q, '"', std::size_t(end - q)));
                    if (q == nullptr) return deepest;
                    const char* run = q;
                    while (run[-1] == '\\') --run;  // stops at the opening quote at the latest
                    if ((q - run) % 2 == 0) {
                        p = q;
                        break;
                    }
                }
                break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                if (deepest > stopAbove) return deepest;
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseOutsideJson(std::string_view text) {
    if (jsonNestingDepth(text) > kMaxOutsideJsonNesting) return std::nullopt;
    nlohmann::json value =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace spiral
