#pragma once
// The desktop handler the tests put in place of the one that opens finished downloads; only
// tests include it.

#include <QUrl>
#include <functional>

namespace Quillmead::Vostrel {

struct MainFormAttachmentsTestAccess {
    // Replaces the desktop's handler of OpenAttachmentFile (null restores it).
    static void SetOpenHook(std::function<bool(const QUrl&)> hook);
};

}  // namespace Quillmead::Vostrel
