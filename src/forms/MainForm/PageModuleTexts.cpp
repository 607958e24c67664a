#include "forms/MainForm/PageModuleTexts.h"

#include "Frame/BrowserFrame/BrowserFrameTextTables.h"
#include "Frame/PaneTextTables.h"
#include "forms/MainForm/MainFormTextTables.h"

namespace Quillmead::Vostrel {

void RegisterPageModuleTexts() {
    RegisterBrowserFrameTexts();
    RegisterPaneTexts();
    RegisterMainFormTexts();
}

namespace {

// The module comes whole into the program (or a test): its tables are there from its load on.
const bool g_pageModuleTextsRegistered = [] {
    RegisterPageModuleTexts();
    return true;
}();

}  // namespace

}  // namespace Quillmead::Vostrel
