#pragma once
// The interface font where its family is not installed. The windows ask for the Chinese
// interface face by name; on a desktop without it that name stands for one installed family
// with Han glyphs, so a text finds its glyphs in one face instead of falling back per script.
// The pack's own interface family (a face for its script) comes first when it is installed and
// draws Han characters; else the first installed of the Chinese families.

#include <QString>
#include <QStringList>

namespace Quillmead::Vostrel {

// The installed family the interface names ("微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI")
// now stand for, set as their first substitute; empty when no installed family draws Han
// characters (the names are then left to the toolkit's own fallback).
QString StandInForInterfaceFont(const QStringList& installed, const QString& packFamily);

}  // namespace Quillmead::Vostrel
