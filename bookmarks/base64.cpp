/*
 * Converts between byte strings and base64 text, passing each group of three bytes and four
 * characters through one 24-bit integer. Both directions rest on the same alphabet: the encoder
 * indexes it by 6-bit value, and the decoder uses an inverse table built from it at compile time.
 * The decoder accepts just the spelling the encoder produces, so encoding a decoded text gives
 * that text back.
 */
#include "bookmarks/base64.hpp"

#include <array>

namespace spiral {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet. -1 marks a character outside it, "=" included, so misplaced padding fails
// like any other bad character.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte left: 0x4D makes v = 0x4D0000, whose top two 6-bit groups are 19 and 16, giving
        // "TQ==".
        const uint32_t v = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> decodeBase64Strict(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    // Looks at this position alone: "TQ=x" counts one padding character, and the loop then refuses
    // the "x" found where "=" is due.
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t pad = last ? padding : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d = 0;
            if (k >= 4 - pad) {
                if (c != '=') return std::nullopt;
            } else {
                // The cast keeps characters above 127 from becoming negative indexes where char is
                // signed.
                d = kDecode[static_cast<uint8_t>(c)];
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        // Bits below the last encoded byte must be zero: one text per byte string.
        if (pad == 1 && (v & 0xFF) != 0) return std::nullopt;
        // "TR==" gives v = 0x4D1000 and is refused here; its one byte would be the same 0x4D as in
        // "TQ==".
        if (pad == 2 && (v & 0xFFFF) != 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

}  // namespace spiral
