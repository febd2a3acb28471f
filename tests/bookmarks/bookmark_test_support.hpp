#pragma once
// Shared helpers of the bookmark tests: sample records, a seeded random source and
// bit-exact comparison.
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "bookmarks/bookmark.hpp"

namespace spiral::testing {

// A record with a gradient palette, mixed switches and a tuning.
Bookmark sampleBookmark(const std::string& name = "Sample");
// A record whose every value is drawn from `rng`: deep bounds, any switches, byte-exact
// palette colours (k / 255), with or without a tuning.
Bookmark randomBookmark(std::mt19937_64& rng);

bool sameBits(double a, double b);
// Name, bounds, light, switches, palette bytes and tuning, doubles bit for bit.
::testing::AssertionResult sameBookmark(const Bookmark& a, const Bookmark& b);

QString dataPath(const char* fileName);
QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace spiral::testing
