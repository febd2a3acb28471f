/*
 * Cleans, compares and sorts bookmark names. The string overload and oneLineName both end in the
 * QString trimmedName, so one definition of trimmed space holds for typed and for incoming names.
 * Comparing and sorting leave the stored text as it is: they work on normalized copies or on
 * separate sort keys.
 */
#include "bookmarks/bookmark_names.hpp"

#include <algorithm>

#include <QChar>
#include <QCollator>

#include "platform/name_characters.hpp"

namespace spiral {

namespace {

bool isTrimmedSpace(char32_t c) {
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

}  // namespace

QString trimmedName(const QString& name) {
    // Works on whole code points, so a character stored as a surrogate pair is classified as one
    // character and cannot be cut in half.
    const QList<uint> ucs4 = name.toUcs4();
    qsizetype begin = 0;
    qsizetype end = ucs4.size();
    while (begin < end && isTrimmedSpace(ucs4[begin])) ++begin;
    while (end > begin && isTrimmedSpace(ucs4[end - 1])) --end;
    const QList<uint> kept = ucs4.mid(begin, end - begin);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

std::string trimmedName(const std::string& name) {
    return trimmedName(QString::fromStdString(name)).toStdString();
}

QString oneLineName(const QString& name) {
    QString text = withoutHiddenCharacters(name);
    for (QChar& c : text) {
        // Going unit by unit is enough here: surrogate halves have a category of their own, so no
        // pair is broken. Trimming comes last because a control character at either end has just
        // become a space.
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    }
    return trimmedName(text);
}

bool sameBookmarkName(const std::string& a, const std::string& b) {
    if (a == b) return true;
    return QString::fromStdString(a).normalized(QString::NormalizationForm_C) ==
           QString::fromStdString(b).normalized(QString::NormalizationForm_C);
}

void sortBookmarksByName(std::vector<Bookmark>& bookmarks, const QLocale& locale) {
    // The C locale (LANG=C, or no locale at all) collates byte by byte and ignores the numeric
    // and case settings, so "Spot 10" would come before "Spot 9": fall back to a neutral
    // collation there.
    const bool plainC = locale.language() == QLocale::C;
    QCollator collator(plainC ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QString> keys;
    keys.reserve(bookmarks.size());
    for (const Bookmark& b : bookmarks) keys.push_back(QString::fromStdString(b.name));
    // Sorts positions instead of bookmarks: the comparator looks up keys[a] by original index, so
    // the bookmarks must stay put until the order is final. With names "b", "a" the order becomes
    // 1, 0.
    std::vector<size_t> order(bookmarks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collator.compare(keys[a], keys[b]) < 0; });
    std::vector<Bookmark> sorted;
    sorted.reserve(bookmarks.size());
    // The order holds each index once, so no bookmark is moved from twice.
    for (size_t i : order) sorted.push_back(std::move(bookmarks[i]));
    bookmarks = std::move(sorted);
}

}  // namespace spiral
