/*
 * Keeps the user's palettes as .map files in one folder and loads built-in ones from another.
 * Saving, renaming and the search for a free name first pass the wanted name through
 * sanitizeFileName(), then test it against the folder. Saves end in writeFile(), which records in
 * lastFailure_ why one failed. A batch passes a NameIndex along, so that the folder is listed once
 * and each saved name is added to the index instead.
 */
#include "palettes/palette_library.hpp"

#include <algorithm>
#include <utility>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include "palettes/map_format.hpp"
#include "palettes/text_file.hpp"
#include "platform/atomic_file.hpp"
#include "platform/name_characters.hpp"

namespace spiral {
namespace {

// Room for " (nnnn)" and ".map" within the 255-byte file names of common volumes.
constexpr qsizetype kMaxNameUtf8Bytes = 200;

bool hasMapSuffix(const QString& fileName) {
    // The length test leaves out a file called just ".map", which would have an empty palette
    // name.
    return fileName.size() > 4 && fileName.endsWith(QStringLiteral(".map"), Qt::CaseInsensitive);
}

// Expects a name that passed hasMapSuffix(); the four characters go whatever their case, so
// "Fire.MAP" gives "Fire".
QString nameOf(const QString& fileName) { return fileName.chopped(4); }

bool isTrimmable(QChar c) {
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85);
}

QString trimmedName(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isTrimmable(s[begin])) ++begin;
    while (end > begin && isTrimmable(s[end - 1])) --end;
    return s.mid(begin, end - begin);
}

// Cuts at a code-point boundary so the UTF-8 form stays within the cap.
QString cappedName(const QString& s) {
    if (s.toUtf8().size() <= kMaxNameUtf8Bytes) return s;
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A surrogate pair is taken as one unit, since half of it alone isn't a valid character.
        const bool pair = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
        const QString unit = s.mid(i, pair ? 2 : 1);
        const qsizetype size = unit.toUtf8().size();
        // After 199 ASCII letters a two-byte "é" would make 201 bytes, so the name ends at 199.
        if (bytes + size > kMaxNameUtf8Bytes) break;
        out += unit;
        bytes += size;
        if (pair) ++i;
    }
    return out;
}

// Files that can't be read or parsed are left out without an error. Their names still count as
// taken, because mapFileNames() doesn't look at contents.
std::vector<SavedPalette> readPalettes(const QString& directory, const QStringList& fileNames, bool builtIn) {
    std::vector<SavedPalette> palettes;
    for (const QString& fileName : fileNames) {
        const std::optional<QByteArray> bytes = readFileCapped(directory + QLatin1Char('/') + fileName);
        if (!bytes) continue;
        std::optional<ColorTable> colors = PaletteLibrary::parseMap(decodeTextUtf8OrLatin1(*bytes));
        if (!colors) continue;
        // The real file name is kept because the palette name can't restore it: the suffix may be
        // ".MAP".
        palettes.push_back(SavedPalette{nameOf(fileName), std::move(*colors), builtIn, fileName});
    }
    return palettes;
}

QStringList mapFileNames(const QString& directory) {
    QStringList names;
    const QDir dir(directory);
    // System also lists dangling links, so that their names count as taken.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::NoSort);
    for (const QString& entry : entries) {
        if (hasMapSuffix(entry)) names.push_back(entry);
    }
    return names;
}

}  // namespace

PaletteLibrary::PaletteLibrary(QString userDirectory, QString builtInDirectory)
    : userDirectory_(std::move(userDirectory)), builtInDirectory_(std::move(builtInDirectory)) {}

QString PaletteLibrary::defaultUserPalettesDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Palettes");
}

std::optional<ColorTable> PaletteLibrary::parseMap(const QString& text) {
    const std::u32string ucs4 = text.toStdU32String();
    return map_format::parseMap(ucs4);
}

QByteArray PaletteLibrary::mapText(const ColorTable& colors) {
    return QByteArray::fromStdString(map_format::mapText(colors));
}

// The order matters: ends are trimmed before control characters are replaced, or a trailing line
// break would turn into a dash. "a/b:c" becomes "a-b-c", and a name with nothing left becomes
// "Untitled".
QString PaletteLibrary::sanitizeFileName(const QString& name) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = withoutHiddenCharacters(name);
    for (QChar& c : safe) {
        if (forbidden.contains(c)) c = QLatin1Char('-');
    }
    // Tabs and line breaks at the ends are trimmed; inside, control characters would
    // make file names that cut paths short (NUL) or break listings.
    safe = trimmedName(safe);
    for (QChar& c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('-');
    }
    // Trimmed again because the cut can leave a space at the end.
    safe = trimmedName(cappedName(safe));
    if (safe.isEmpty()) return QStringLiteral("Untitled");
    return safe;
}

QString PaletteLibrary::userPalettesDirectory() {
    // The folder is created on first use and tried once per object, whether or not it works; later
    // calls only return the path.
    if (!folderPrepared_) {
        folderPrepared_ = true;
        QDir().mkpath(userDirectory_);  // a failure shows in the writes that follow
    }
    return userDirectory_;
}

std::vector<SavedPalette> PaletteLibrary::loadUserPalettes() {
    const QString directory = userPalettesDirectory();
    QStringList names = mapFileNames(directory);
    // The C locale collates by code point and ignores the numeric mode, so a system
    // without a language setting sorts as English does.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    // Compares runs of digits as numbers, so "Map 2" comes before "Map 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return readPalettes(directory, names, false);
}

std::vector<SavedPalette> PaletteLibrary::loadBuiltInPalettes() const {
    QStringList names = mapFileNames(builtInDirectory_);
    // Ordered by code point, so the built-in list is the same under every language setting;
    // capitals come first, "Zebra" before "apple". Normalizing makes composed and decomposed
    // accents sort alike.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.normalized(QString::NormalizationForm_C).toUcs4() <
               b.normalized(QString::NormalizationForm_C).toUcs4();
    });
    return readPalettes(builtInDirectory_, names, true);
}

bool PaletteLibrary::exactFileExists(const QString& safeName) {
    const QFileInfo exactInfo(userPalettesDirectory() + QLatin1Char('/') + safeName + QStringLiteral(".map"));
    // exists() follows links and is false for a dangling one, so the link itself is tested too.
    return exactInfo.exists() || exactInfo.isSymLink();
}

std::optional<QString> PaletteLibrary::existingFileName(const QString& safeName) {
    if (exactFileExists(safeName)) return safeName + QStringLiteral(".map");
    // Finds what the direct test misses: on a volume that tells case apart, "Fire" is also held by
    // "Fire.MAP". The entry is returned as spelled on disk, so that save() replaces that file.
    for (const QString& entry : mapFileNames(userPalettesDirectory())) {
        if (nameOf(entry) == safeName) return entry;
    }
    return std::nullopt;
}

bool PaletteLibrary::isNameTaken(const QString& safeName) { return existingFileName(safeName).has_value(); }

PaletteLibrary::NameIndex PaletteLibrary::nameIndex() {
    NameIndex index;
    for (const QString& entry : mapFileNames(userPalettesDirectory())) index.names_.insert(nameOf(entry));
    return index;
}

bool PaletteLibrary::isNameTaken(const QString& safeName, const NameIndex& taken) {
    // The index knows files with another spelling of the suffix; the disk test adds files that
    // appeared after the listing and names that the volume itself treats as equal.
    return taken.contains(safeName) || exactFileExists(safeName);
}

std::optional<QString> PaletteLibrary::userPathFor(const QString& fileName) {
    // Names from listings are plain file names; anything else never becomes a path.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)) ||
        fileName == QStringLiteral(".") || fileName == QStringLiteral("..")) {
        return std::nullopt;
    }
    return userPalettesDirectory() + QLatin1Char('/') + fileName;
}

PaletteLibrary::Failure PaletteLibrary::folderFailure() {
    // Called after a write or rename has failed, to derive the reason from the folder's present
    // state. A folder that is there and writable leaves only the general writeFailed.
    const QFileInfo info(userPalettesDirectory());
    if (!info.isDir()) return Failure::folderUnavailable;
    if (!info.isWritable()) return Failure::folderReadOnly;
    return Failure::writeFailed;
}

std::optional<SavedPalette> PaletteLibrary::writeFile(const QString& safeName, const ColorTable& colors,
                                                      const std::optional<QString>& existing) {
    // `existing` is the file to replace, and empty when the caller found the name free. Its
    // spelling is kept: saving "Fire" over "Fire.MAP" writes "Fire.MAP" and doesn't add a second
    // file with the same palette name.
    const QString fileName = existing.value_or(safeName + QStringLiteral(".map"));
    const std::optional<QString> path = userPathFor(fileName);
    if (!path) {
        lastFailure_ = Failure::writeFailed;
        return std::nullopt;
    }
    if (existing) {
        // Replace only what is ours to replace: a readable map, never a link or a
        // file that some other program left there.
        const QFileInfo info(*path);
        // A link is refused before any reading, so its target is never opened.
        const std::optional<QByteArray> bytes = info.isSymLink() ? std::nullopt : readFileCapped(*path);
        if (!bytes || !parseMap(decodeTextUtf8OrLatin1(*bytes))) {
            lastFailure_ = Failure::unreadableFileInTheWay;
            return std::nullopt;
        }
    }
    // A full disk leaves the old file in place.
    if (!writeFileAtomically(*path, mapText(colors))) {
        lastFailure_ = folderFailure();
        return std::nullopt;
    }
    lastFailure_ = Failure::none;
    return SavedPalette{safeName, colors, false, fileName};
}

std::optional<SavedPalette> PaletteLibrary::save(const QString& name, const ColorTable& colors) {
    const QString safe = sanitizeFileName(name);
    // Unlike saveIfNameFree(), this replaces a palette of the same name.
    return writeFile(safe, colors, existingFileName(safe));
}

std::optional<SavedPalette> PaletteLibrary::saveIfNameFree(const ColorTable& colors, const QString& name) {
    const QString safe = sanitizeFileName(name);
    if (isNameTaken(safe)) {
        // An empty result with Failure::none tells the caller that the name was taken, not that
        // the write went wrong.
        lastFailure_ = Failure::none;
        return std::nullopt;
    }
    // Free, so no entry holds it: a new file, without listing the folder again.
    return writeFile(safe, colors, std::nullopt);
}

std::optional<SavedPalette> PaletteLibrary::saveIfNameFree(const ColorTable& colors, const QString& name,
                                                           NameIndex& taken) {
    const QString safe = sanitizeFileName(name);
    if (isNameTaken(safe, taken)) {
        lastFailure_ = Failure::none;
        return std::nullopt;
    }
    std::optional<SavedPalette> saved = writeFile(safe, colors, std::nullopt);
    // Added only after the write succeeded, so a name whose write failed stays free. The next
    // uniqueName() with this index then moves on: two files called "fire.map" become "fire" and
    // "fire (1)".
    if (saved) taken.names_.insert(safe);
    return saved;
}

namespace {
template <class Taken>
QString firstFreeName(const QString& safe, Taken isTaken) {
    if (!isTaken(safe)) return safe;
    // Tries "Fire (1)", "Fire (2)" and so on, with no upper limit, and fills the first gap it
    // meets.
    for (int n = 1;; ++n) {
        const QString candidate = safe + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
        if (!isTaken(candidate)) return candidate;
    }
}
}  // namespace

QString PaletteLibrary::uniqueName(const QString& base) {
    // Each candidate without an exact file costs a listing of the folder; the overload below takes
    // an index to avoid that.
    return firstFreeName(sanitizeFileName(base), [this](const QString& name) { return isNameTaken(name); });
}

QString PaletteLibrary::uniqueName(const QString& base, const NameIndex& taken) {
    // Finding a name doesn't reserve it: save under it with the same index before asking for the
    // next one.
    return firstFreeName(sanitizeFileName(base),
                         [this, &taken](const QString& name) { return isNameTaken(name, taken); });
}

std::optional<SavedPalette> PaletteLibrary::rename(const SavedPalette& palette, const QString& newName) {
    // Cleared first, so an empty result with Failure::none means a built-in palette or a taken
    // name.
    lastFailure_ = Failure::none;
    if (palette.isBuiltIn) return std::nullopt;
    const QString safe = sanitizeFileName(newName);
    // Must come before the test for a taken name, which would find the palette's own file.
    if (safe == palette.name) return palette;
    if (isNameTaken(safe)) return std::nullopt;
    // A palette without a file name is looked for under its palette name with the usual suffix.
    const QString from = palette.fileName.isEmpty() ? palette.name + QStringLiteral(".map") : palette.fileName;
    const std::optional<QString> fromPath = userPathFor(from);
    // The new file gets the lower-case suffix whatever the old one had: "Fire.MAP" renamed to
    // "Ice" becomes "Ice.map".
    const QString toName = safe + QStringLiteral(".map");
    const std::optional<QString> toPath = userPathFor(toName);
    // QFile::rename refuses an existing target, so a file that appeared meanwhile survives.
    if (!fromPath || !toPath || !QFile::rename(*fromPath, *toPath)) {
        lastFailure_ = folderFailure();
        return std::nullopt;
    }
    return SavedPalette{safe, palette.colors, false, toName};
}

void PaletteLibrary::remove(const SavedPalette& palette) {
    if (palette.isBuiltIn) return;
    const QString fileName = palette.fileName.isEmpty() ? palette.name + QStringLiteral(".map") : palette.fileName;
    // The result isn't reported, and lastFailure_ keeps its earlier value.
    if (const std::optional<QString> path = userPathFor(fileName)) QFile::remove(*path);
}

std::optional<QString> PaletteLibrary::filePath(const SavedPalette& palette) {
    const QString fileName = palette.fileName.isEmpty() ? palette.name + QStringLiteral(".map") : palette.fileName;
    if (palette.isBuiltIn) {
        if (fileName.contains(QLatin1Char('/'))) return std::nullopt;
        const QString path = builtInDirectory_ + QLatin1Char('/') + fileName;
        // A built-in path is returned only if the file is there; a user path below is built
        // without looking at the disk.
        if (!QFileInfo(path).isFile()) return std::nullopt;
        return path;
    }
    return userPathFor(fileName);
}

}  // namespace spiral
