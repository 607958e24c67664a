#pragma once
// What the page frame's tests give instead of the operator's file dialogs, and the folder a save
// remembers set back; only they include it.

#include <QString>
#include <utility>

#include "Frame/BrowserFrame/UnitChromiumFrame.h"

namespace Quillmead::Vostrel {

namespace ChromiumFrameState {
QString& LastSaveFolderRef();
TChromiumFrame::FileDialogRunner& DialogRunner();
}  // namespace ChromiumFrameState

struct ChromiumFrameTestAccess {
    // Replaces the file dialogs (an empty runner restores them).
    static void SetFileDialogRunner(TChromiumFrame::FileDialogRunner runner) {
        ChromiumFrameState::DialogRunner() = std::move(runner);
    }
    // Forgets the folder of the last save.
    static void ResetLastSaveFolder() { ChromiumFrameState::LastSaveFolderRef().clear(); }
};

}  // namespace Quillmead::Vostrel
