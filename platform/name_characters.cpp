#include "platform/name_characters.hpp"

#include <QChar>
#include <QList>

namespace spiral {

namespace {

bool isHidden(char32_t c) {
    return c == U'\u2028' || c == U'\u2029' || QChar::category(c) == QChar::Other_Format;
}

}  // namespace

QString withoutHiddenCharacters(const QString& name) {
    // Code points, not UTF-16 units: some format characters lie past the first plane.
    QList<uint> ucs4 = name.toUcs4();
    const qsizetype before = ucs4.size();
    ucs4.removeIf([](uint c) { return isHidden(static_cast<char32_t>(c)); });
    if (ucs4.size() == before) return name;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()), ucs4.size());
}

std::string withoutHiddenCharacters(const std::string& name) {
    return withoutHiddenCharacters(QString::fromStdString(name)).toStdString();
}

}  // namespace spiral
