#pragma once
// The characters no name keeps, whichever way it comes in: typed into a prompt, read
// from a link, made into a palette's file name or taken from a downloaded list.
#include <string>

#include <QString>

namespace spiral {

// `name` without line and paragraph separators (U+2028, U+2029), which break a card's
// single line, and without format characters (Unicode category Cf): zero-width spaces
// that make a blank card, direction overrides that make "\u202Egpj.exe" read
// "exe.jpg", byte order marks. Each caller trims the result and gives a name that
// became empty its own fallback.
QString withoutHiddenCharacters(const QString& name);
std::string withoutHiddenCharacters(const std::string& name);

}  // namespace spiral
