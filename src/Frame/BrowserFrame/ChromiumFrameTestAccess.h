#pragma once
// What the page frame's tests give instead of the operator's file dialogs, and the folder a save
// remembers set back; only they include it.

#include "Frame/BrowserFrame/UnitChromiumFrame.h"

namespace Quillmead::Vostrel {

struct ChromiumFrameTestAccess {
    // Replaces the file dialogs (an empty runner restores them).
    static void SetFileDialogRunner(TChromiumFrame::FileDialogRunner runner);
    // Forgets the folder of the last save.
    static void ResetLastSaveFolder();
};

}  // namespace Quillmead::Vostrel
