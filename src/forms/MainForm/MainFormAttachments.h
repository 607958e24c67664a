#pragma once
// Opening the files the download manager finished for the operator: the file becomes read-only
// and goes to the desktop's program for it, unless it is a file the desktop would run. A refused
// or failed open shows the notice "cannot open the file".

#include <QString>
#include <QUrl>
#include <functional>

namespace Quillmead::Vostrel {

// True when the desktop took the file. User-interface thread.
bool OpenAttachmentFile(const QString& path);

// Tests: replaces the desktop's handler (null restores it).
void SetAttachmentOpenHookForTest(std::function<bool(const QUrl&)> hook);

}  // namespace Quillmead::Vostrel
