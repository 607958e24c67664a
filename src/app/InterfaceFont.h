#pragma once
// The interface font where its family is not installed. The windows ask for the Chinese
// interface face by name; on a desktop without it that name stands for one installed family
// with Han glyphs, so a text finds its glyphs in one face instead of falling back per script.
// The pack's own interface family (a face for its script) comes first when it is installed and
// draws Han characters; else the first installed of the Chinese families.

#include <QString>
#include <QStringList>

namespace Quillmead::Vostrel {

// The installed family the names of the interface face (InterfaceFaceNames) now stand for, set
// as their first substitute; empty when no installed family draws Han characters (the names are
// then left to the toolkit's own fallback).
QString StandInForInterfaceFont(const QStringList& installed, const QString& packFamily);

// The installed family the toolkit draws a font asking for `names` with: the first of them that
// is installed, else the first installed substitute of each in turn (QFont::substitutes), in its
// installed spelling; empty when none is. Only the name decides: a face's glyph coverage does not.
QString InstalledFaceFor(const QStringList& names, const QStringList& installed);

// One family for the windows' fonts. Each name a window asks for that is not installed costs the
// font library a fallback search of its own, per script, and its own font engines, although they
// all end at the same face. So the controls' face (ControlFonts), the agent's face for the
// drop-down lists and the style sheet's family lists ask for the installed family they stand
// for, by its installed name (see InterfaceFamilies); a desktop that has the interface faces
// keeps asking for them. Applies `sheet` so rewritten to the application and makes the font the
// sheet gives every widget the application's font. Start-up only, with the application made and
// before the first window.
void ApplyStyleWithInstalledFaces(const QStringList& installed, const QString& sheet);

// A style sheet's family list led by the face it is drawn with: the face first, then the list's
// other names, without the missing names that only stood for an installed face and without the
// generic families (sans-serif, serif, monospace...); empty when the list has no installed face or
// is already so. A font with a second family has the font library sort its fallback faces for
// each face and style it is drawn with (a search of 2.7 million instructions) before its first
// text; with the face alone the toolkit asks for them only when a glyph is missing from it.
QStringList InterfaceFamilies(const QStringList& names, const QStringList& installed);

}  // namespace Quillmead::Vostrel
