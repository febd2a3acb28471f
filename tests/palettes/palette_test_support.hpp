#pragma once
// Small helpers shared by the palette tests.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "engine/coloring.hpp"

namespace spiral::testing_support {

inline QString fixturePath(const char* name) {
    return QStringLiteral(SPIRAL_PALETTE_FIXTURES) + QLatin1Char('/') + QString::fromUtf8(name);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// 256 colours k/255 of a ramp shifted by `seed`, exact on the file's scale.
inline ColorTable rampColors(int seed = 0) {
    ColorTable colors;
    for (int k = 0; k < 256; ++k) {
        colors.push_back({((k + seed) % 256) / 255.0, (255 - k) / 255.0, ((k * 3 + seed) % 256) / 255.0});
    }
    return colors;
}

}  // namespace spiral::testing_support
