#include "app/export/export_names.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <QRegularExpression>

namespace spiral {

QString pngExportFileName(double secondsSince1970) {
    double whole = std::trunc(secondsSince1970);
    // Garbage from a broken clock must not become undefined behaviour or a sign.
    if (!(whole >= 0) || whole > 9007199254740992.0) whole = 0;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(whole)).ptr;
    return QStringLiteral("Spiralmonger-") + QString::fromLatin1(digits, static_cast<int>(end - digits)) +
           QStringLiteral(".png");
}

QString movieFileName(const QUuid& id) {
    // QUuid writes lower case; the name uses the upper-case standard form.
    return QStringLiteral("Spiralmonger-") + id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".mov");
}

QString newMovieFileName() { return movieFileName(QUuid::createUuid()); }

bool isMovieFileName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^Spiralmonger-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.mov$"));
    return pattern.match(name).hasMatch();
}

}  // namespace spiral
