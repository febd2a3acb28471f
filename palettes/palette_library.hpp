#pragma once
// The palette store: one .map file per user palette in a folder of its own, plus
// the read-only built-in palettes compiled in under :/BuiltInPalettes.
//
// The file system is the store: nothing is cached, every listing reads the folder
// again, a palette's name is its file name. Synchronous; an instance is used by one
// thread at a time (the window's on the GUI thread, an import's copy on a pool
// thread). Failures come back as an empty result, with lastFailure() saying why; the
// store shows no message itself.
#include <optional>
#include <vector>

#include <QSet>
#include <QString>

#include "palettes/saved_palette.hpp"

namespace spiral {

class PaletteLibrary {
public:
    enum class Failure {
        none,
        folderUnavailable,   // the user folder is missing and could not be made
        folderReadOnly,      // the user folder exists but cannot be written to
        unreadableFileInTheWay,  // a file of that name exists that is not a readable map
        writeFailed,         // any other failed write or move
    };

    // userDirectory: the folder holding the user's .map files (made on first use).
    // builtInDirectory: where the built-in maps are, normally the resource folder.
    explicit PaletteLibrary(QString userDirectory, QString builtInDirectory = QStringLiteral(":/BuiltInPalettes"));

    // "Palettes" inside the application's data folder (QStandardPaths::AppDataLocation).
    static QString defaultUserPalettesDirectory();

    // Colours from a .map text, or nothing when it is not a valid map.
    static std::optional<ColorTable> parseMap(const QString& text);
    // The canonical .map text of the colours, UTF-8 (plain ASCII).
    static QByteArray mapText(const ColorTable& colors);

    // The name under which a palette is written: the nine characters / \ : * ? " < >
    // and | and control characters become "-", white space is trimmed at both ends,
    // the length is capped and an empty result becomes "Untitled". Idempotent.
    static QString sanitizeFileName(const QString& name);

    // The user folder, created (once per instance) when first asked for.
    QString userPalettesDirectory();
    // Where the user folder is, without making it (for messages).
    const QString& userPalettesDirectoryPath() const { return userDirectory_; }

    // User palettes in the order of a file browser (case-insensitive, numbers by
    // value); unreadable or invalid files are left out.
    std::vector<SavedPalette> loadUserPalettes();
    // Built-in palettes in plain code-point order.
    std::vector<SavedPalette> loadBuiltInPalettes() const;

    // Writes the colours under the safe form of `name`, replacing that user palette
    // if it exists. Never replaces a file of that name that is not a readable map.
    std::optional<SavedPalette> save(const QString& name, const ColorTable& colors);
    // As save(), but nothing when the safe name is already taken.
    std::optional<SavedPalette> saveIfNameFree(const ColorTable& colors, const QString& name);
    // The safe form of `base`, or "base (n)" with the first free n = 1, 2, ...
    QString uniqueName(const QString& base);
    // Moves the palette's file to the safe form of `newName`. Nothing for a built-in,
    // a taken name or a failed move; the palette itself when the name is unchanged.
    std::optional<SavedPalette> rename(const SavedPalette& palette, const QString& newName);
    // Deletes a user palette's file; built-ins and missing files are left alone.
    void remove(const SavedPalette& palette);
    // The palette's file (a user palette's even when it has gone), or nothing for a
    // built-in without its resource.
    std::optional<QString> filePath(const SavedPalette& palette);

    // Whether a user palette file answers for this safe name: "name.map" exists
    // (as the volume sees it), or a file or link "name.MAP" in any case is there.
    bool isNameTaken(const QString& safeName);

    // The names the user folder answers for, from one listing: for naming and saving
    // many palettes in a row (an import) without listing the folder for each.
    class NameIndex {
    public:
        bool contains(const QString& safeName) const { return names_.contains(safeName); }

    private:
        friend class PaletteLibrary;
        QSet<QString> names_;
    };
    NameIndex nameIndex();
    // As uniqueName() and saveIfNameFree(), with the index standing in for the listing
    // (the exact file is still looked for); a saved palette's name joins the index.
    QString uniqueName(const QString& base, const NameIndex& taken);
    std::optional<SavedPalette> saveIfNameFree(const ColorTable& colors, const QString& name, NameIndex& taken);

    Failure lastFailure() const { return lastFailure_; }

private:
    // Writes over `existing`, the entry that holds the safe name (none: a new file).
    std::optional<SavedPalette> writeFile(const QString& safeName, const ColorTable& colors,
                                          const std::optional<QString>& existing);
    // The existing entry that holds this safe name, if any.
    std::optional<QString> existingFileName(const QString& safeName);
    // Whether "name.map" itself is there (as the volume sees it), or a link by that name.
    bool exactFileExists(const QString& safeName);
    bool isNameTaken(const QString& safeName, const NameIndex& taken);
    std::optional<QString> userPathFor(const QString& fileName);
    Failure folderFailure();

    QString userDirectory_;
    QString builtInDirectory_;
    bool folderPrepared_ = false;
    Failure lastFailure_ = Failure::none;
};

}  // namespace spiral
