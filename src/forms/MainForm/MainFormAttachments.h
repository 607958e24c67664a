#pragma once
// Opening the files the download manager finished for the operator: the file becomes read-only
// and, after the operator said yes to opening it, goes to the desktop's program for it, unless it
// is a file the desktop would run. A refused or failed open shows the notice "cannot open the
// file".

#include <QString>

namespace Quillmead::Vostrel {

// True when the desktop took the file; false when refused, declined or failed. User-interface
// thread (the question is a modal box).
bool OpenAttachmentFile(const QString& path);

}  // namespace Quillmead::Vostrel
