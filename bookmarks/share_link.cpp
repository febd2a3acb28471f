/*
 * Writes a bookmark as link text and reads such text back. Writing formats each value, then
 * percent-encodes it into the query. Reading runs the other way: size cap, split into scheme, host
 * and query, a table of decoded items, then one parser per item. A Bookmark is filled in only
 * after the required items have passed, and a failure at any step ends as an empty optional. The
 * helpers share no mutable state, but the parts of a split link are views into the caller's text.
 */
#include "bookmarks/share_link.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

#include <QUrl>

#include "bookmarks/base64.hpp"
#include "bookmarks/bookmark_names.hpp"
#include "bookmarks/number_text.hpp"

namespace spiral {

namespace {

constexpr std::string_view kScheme = "spiralmonger";
constexpr std::string_view kHost = "bookmark";
// Stands in when a link has no name, or when cleaning leaves nothing of it.
constexpr std::string_view kDefaultName = "Bookmark";
// The modes item: the effects' mask, then sound on a bit of its own.
constexpr uint32_t kSoundModeBit = 16;
// readShareLink passes the whole modes value to fromMask, sound bit included, so an effect on that
// bit would switch on together with the sound.
static_assert(EffectSet::fromMask(kSoundModeBit) == EffectSet{}, "sound shares no bit with an effect");

// The ranges are spelled out because isalnum can change its answer with the C locale, and a link
// must read the same everywhere.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Encodes byte by byte: "é" in UTF-8 becomes %C3%A9. An "&", "=" or "#" inside a name is escaped
// too, so it cannot end the item or the query.
void appendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte from 0x80 up would shift to a negative
        // index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

// Gives -1 for anything but a hex digit. Both percentDecoded and readModes rely on that to refuse
// bad input.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decoding replaces malformed sequences with U+FFFD, so encoding the result again gives different
// bytes exactly when something was replaced.
bool isValidUtf8(const std::string& bytes) {
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromUtf8(raw).toUtf8() == raw;
}

// Percent-decoding that refuses a "%" not followed by two hex digits and bytes that
// are not UTF-8; "+" stays a plus sign.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist. In "abc%4" the percent sign is at 3 and the size is 5, so 3 + 2
        // reaches the end and the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment steps past the percent sign.
        i += 2;
    }
    // Checked on the finished bytes, because one character may be spread over several escapes, as
    // in %C3%A9.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Changes base64 to characters that appendEncoded leaves alone. "+", "/" and "=" would each grow
// to three characters. readPalette reverses both steps.
std::optional<std::string> paletteText(const PackedColorTable& palette) {
    std::string text = encodeBase64(palette.packedData());
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

// Takes its own copy of the text to edit in place. The dropped padding follows from the length: 10
// characters get two "=" to reach 12. Text that kept the standard alphabet or its padding passes
// through unchanged.
std::optional<PackedColorTable> readPalette(std::string text) {
    for (char& c : text) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    while (text.size() % 4 != 0) text += '=';
    const std::optional<std::vector<uint8_t>> bytes = decodeBase64Strict(text);
    if (!bytes) return std::nullopt;
    return PackedColorTable::unpack(*bytes);
}

// An optional sign, then one or more hex digits, nothing else, within int64.
std::optional<int64_t> readModes(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign alone is not a number.
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        // The sign is already gone, so this refuses a second one, as in "+-1", which from_chars
        // would otherwise accept. A "0x" prefix fails here as well.
        if (hexValue(c) < 0) return std::nullopt;
    }
    // Read as negative so that -8000000000000000 still fits.
    std::string digits;
    digits.reserve(text.size() + 1);
    // Only a minus is put back, since from_chars does not accept a leading plus.
    if (negative) digits.push_back('-');
    digits.append(text.data(), text.size());
    int64_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Out-of-range values set ec: "8000000000000000" is one too large for int64 and is refused.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The first kMaxSharedNameLength code points of `name`.
QString cappedName(const QString& name) {
    // Counts code points rather than UTF-16 units, so the cut cannot fall inside a surrogate pair.
    QList<uint> ucs4 = name.toUcs4();
    if (ucs4.size() <= kMaxSharedNameLength) return name;
    ucs4.resize(kMaxSharedNameLength);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), ucs4.size());
}

// On one line, then the length cap: a name that arrives from outside must still fit
// on one line of a card.
std::string sharedName(const std::string& raw) {
    // The second trim is for the cut: with 255 letters, a space and more text, the 256 code points
    // kept end in that space.
    const QString name = trimmedName(cappedName(oneLineName(QString::fromStdString(raw))));
    if (name.isEmpty()) return std::string(kDefaultName);
    return name.toStdString();
}

// Views into the text given to splitLink, which must outlive them.
struct LinkParts {
    std::string_view scheme;
    std::string_view host;
    std::string_view query;
};

std::optional<LinkParts> splitLink(std::string_view text) {
    for (const char ch : text) {
        // As a signed char, a byte of a UTF-8 character would be negative and count as a control
        // below.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return std::nullopt;  // spaces and controls never stand in a link
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    LinkParts parts;
    parts.scheme = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;  // no authority, so no host
    rest.remove_prefix(2);
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // The delimiter stays at the front of the rest, because the search for "?" further down needs
    // it.
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // Drops any user part up to the last "@", so the host comparison sees the host alone.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (const size_t portColon = authority.find(':'); portColon != std::string_view::npos) {
        // "bookmark:80" and "bookmark:" both leave the host "bookmark"; "bookmark:x" refuses the
        // link.
        for (const char c : authority.substr(portColon + 1)) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        authority = authority.substr(0, portColon);
    }
    parts.host = authority;
    // The fragment goes first, so a "?" behind a "#" does not start a query. A path before the "?"
    // is skipped.
    const size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);
    const size_t question = rest.find('?');
    if (question != std::string_view::npos) parts.query = rest.substr(question + 1);
    return parts;
}

// Items in order: "name=value" sets (the last wins), "name" alone removes.
std::optional<std::map<std::string, std::string>> queryTable(std::string_view query) {
    std::map<std::string, std::string> table;
    if (query.empty()) return table;
    size_t start = 0;
    // The bound includes the end so that a trailing "&" yields one last empty item, which removes
    // the empty name and changes nothing else.
    while (start <= query.size()) {
        const size_t amp = query.find('&', start);
        const std::string_view item =
            query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // Splits at the first "=" and before decoding: "a=b=c" sets a to "b=c", and an escaped "&"
        // or "=" stays part of its value.
        const size_t eq = item.find('=');
        const std::optional<std::string> name = percentDecoded(item.substr(0, eq));
        if (!name) return std::nullopt;
        if (eq == std::string_view::npos) {
            // So "v=1&v" leaves no version, and readShareLink refuses the link.
            table.erase(*name);
        } else {
            std::optional<std::string> value = percentDecoded(item.substr(eq + 1));
            if (!value) return std::nullopt;
            table[*name] = std::move(*value);
        }
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return table;
}

}  // namespace

// Dem, relief and sound give 1 + 2 + 16 = 19, which shareURL writes in hex as "13".
int modesMask(const Bookmark& b) {
    return static_cast<int>(b.effects.mask() | (b.soundEnabled ? kSoundModeBit : 0));
}

std::optional<std::string> shareURL(const Bookmark& b) {
    const auto xmin = formatRoundTripNumber(b.xmin);
    const auto xmax = formatRoundTripNumber(b.xmax);
    const auto ymin = formatRoundTripNumber(b.ymin);
    const auto ymax = formatRoundTripNumber(b.ymax);
    const auto lx = formatRoundTripNumber(b.reliefLightRawX);
    const auto ly = formatRoundTripNumber(b.reliefLightRawY);
    const auto pal = paletteText(b.paletteColors);
    // Checked before any text is built, so a partial link cannot come out.
    if (!xmin || !xmax || !ymin || !ymax || !lx || !ly || !pal) return std::nullopt;
    // All four effects with sound make 31, written "1f". to_chars adds no terminating NUL, so the
    // item below takes its length from modesEnd.
    char modes[8];
    const auto modesEnd = std::to_chars(modes, modes + sizeof modes, modesMask(b), 16).ptr;

    std::string link = std::string(kScheme) + "://" + std::string(kHost) + "?";
    // Encodes the value but not the name: the names passed below are literals of unreserved
    // characters. A number such as "1e+16" goes out as "1e%2B16" and decodes to the same text.
    const auto item = [&link](std::string_view name, std::string_view value, bool first = false) {
        if (!first) link += '&';
        link += name;
        link += '=';
        appendEncoded(link, value);
    };
    item("v", "1", true);
    item("xmin", *xmin);
    item("xmax", *xmax);
    item("ymin", *ymin);
    item("ymax", *ymax);
    item("pal", *pal);
    // The reader keeps no more of a name than this, and the link stays within its cap.
    item("name", cappedName(QString::fromStdString(b.name)).toStdString());
    item("modes", std::string_view(modes, static_cast<size_t>(modesEnd - modes)));
    item("lx", *lx);
    item("ly", *ly);
    return link;
}

std::optional<Bookmark> readShareLink(std::string_view text) {
    // Comes before any parsing, so the size cap also bounds the work and memory spent on a link.
    if (text.size() > kMaxShareLinkBytes) return std::nullopt;
    const std::optional<LinkParts> parts = splitLink(text);
    if (!parts) return std::nullopt;
    if (lowerAscii(parts->scheme) != kScheme) return std::nullopt;
    if (parts->host != kHost) return std::nullopt;
    const std::optional<std::map<std::string, std::string>> items = queryTable(parts->query);
    if (!items) return std::nullopt;
    // Points into the items table, so the result is valid while that table lives. Null means
    // missing, which differs from present but empty.
    const auto value = [&](const char* name) -> const std::string* {
        const auto it = items->find(name);
        return it == items->end() ? nullptr : &it->second;
    };
    const auto number = [&](const char* name) -> std::optional<double> {
        const std::string* item = value(name);
        if (!item) return std::nullopt;
        return parseLinkNumber(*item);
    };

    const std::string* version = value("v");
    if (!version || *version != "1") return std::nullopt;
    const auto xmin = number("xmin");
    const auto xmax = number("xmax");
    const auto ymin = number("ymin");
    const auto ymax = number("ymax");
    if (!xmin || !xmax || !ymin || !ymax) return std::nullopt;
    const std::string* pal = value("pal");
    if (!pal) return std::nullopt;
    std::optional<PackedColorTable> palette = readPalette(*pal);
    if (!palette) return std::nullopt;
    const std::string* modesText = value("modes");
    if (!modesText) return std::nullopt;
    const std::optional<int64_t> modes = readModes(*modesText);
    if (!modes) return std::nullopt;
    const auto lx = number("lx");
    const auto ly = number("ly");
    // parseLinkNumber accepts "inf" and "nan", so the light needs its own test. The bounds get
    // theirs in bookmarkFromShareLink.
    if (!lx || !ly || !std::isfinite(*lx) || !std::isfinite(*ly)) return std::nullopt;

    Bookmark b;
    const std::string* name = value("name");
    b.name = sharedName(name ? *name : std::string());
    b.xmin = *xmin;
    b.xmax = *xmax;
    b.ymin = *ymin;
    b.ymax = *ymax;
    b.paletteColors = std::move(*palette);
    // The conversion to unsigned wraps negative values: "-1" becomes all ones, which includes the
    // sound bit.
    b.effects = EffectSet::fromMask(static_cast<uint64_t>(*modes));
    b.soundEnabled = (static_cast<uint64_t>(*modes) & kSoundModeBit) != 0;
    b.reliefLightRawX = *lx;
    b.reliefLightRawY = *ly;
    return b;
}

std::optional<Bookmark> bookmarkFromShareLink(std::string_view text) {
    std::optional<Bookmark> b = readShareLink(text);
    if (!b || !hasRenderableViewport(*b)) return std::nullopt;
    return b;
}

std::optional<Bookmark> bookmarkFromShareURL(const QString& text) {
    // The bytes need a name of their own because the view points into them for the whole call.
    const QByteArray bytes = text.toUtf8();
    return bookmarkFromShareLink(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::optional<Bookmark> bookmarkFromShareURL(const QUrl& url) {
    // Fully encoded text keeps the escapes in place, so decoding happens once, in percentDecoded.
    return bookmarkFromShareURL(url.toString(QUrl::FullyEncoded));
}

}  // namespace spiral
