#pragma once
// Delimited text with "," and double quotes as a string list writes and reads it: an item
// holding a comma or a double quote is quoted with inner quotes doubled, one empty item is "".
// The saved tab order of the tab control is such a text. Qt Core only, so the reading can be
// fuzzed without a window system.

#include <QString>
#include <QStringList>

QString DelimitedTextOf(const QStringList& items);
QStringList ParseDelimitedText(const QString& text);
