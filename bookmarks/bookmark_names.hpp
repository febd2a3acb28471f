#pragma once
// The rules bookmark names follow: trimming, identity and order.
#include <string>
#include <vector>

#include <QLocale>
#include <QString>

#include "bookmarks/bookmark.hpp"

namespace spiral {

// Removes spaces, tabs and the other Unicode space separators from both ends; line
// breaks are kept.
QString trimmedName(const QString& name);
std::string trimmedName(const std::string& name);

// A name that arrives from outside (a link, a downloaded record) on one line: hidden
// characters gone, control characters made spaces, then trimmed. Each caller gives a
// name that became empty its own fallback.
QString oneLineName(const QString& name);

// Exact and case-sensitive, but canonically equivalent sequences are equal (a
// precomposed é equals e + combining acute).
bool sameBookmarkName(const std::string& a, const std::string& b);

// Ascending the way a file browser lists names: case-insensitive, digit runs by
// value, under `locale`. Stable: names that compare equal keep their order.
void sortBookmarksByName(std::vector<Bookmark>& bookmarks, const QLocale& locale = QLocale());

}  // namespace spiral
