// The main window's maker for the page module: registered when the module is loaded.

#include <QTimer>

#include "Frame/BrowserFrame/MainWindowMaker.h"
#include "forms/MainForm/UnitMainForm.h"

namespace Quillmead::Vostrel {

namespace {

QWidget* MakeMainWindow(BusinessAgent& agent, std::function<void(int code)> onEnd) {
    auto* window = new TMainForm(&agent);
    if (onEnd) window->OnProgramEnd = std::move(onEnd);
    window->show();
    window->activateWindow();
    return window;
}

const bool g_registered = [] {
    SetMainWindowMaker(&MakeMainWindow);
    return true;
}();

}  // namespace

}  // namespace Quillmead::Vostrel
