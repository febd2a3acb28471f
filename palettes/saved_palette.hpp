#pragma once
#include <QString>

#include "engine/coloring.hpp"

namespace spiral {

// A palette as it travels through the palette views, actions and import.
struct SavedPalette {
    QString name;       // the file name without its .map extension
    ColorTable colors;  // 256 entries for everything read from a file
    bool isBuiltIn = false;
    // The file's real name in its folder ("Fire.MAP" for the palette "Fire"), so that
    // remove, rename and share find the file whatever the case of its extension.
    // Empty for a palette that has no file yet.
    QString fileName;
};

}  // namespace spiral
