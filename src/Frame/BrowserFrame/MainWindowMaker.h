#pragma once
// How the page module makes the main window: the main window's library, a layer above the page
// hosts, hands its maker in when the module is loaded; the module's engine object calls it.

#include <functional>

class QWidget;

namespace Quillmead::Vostrel {

struct AgentFaces;

using MainWindowMaker = QWidget* (*)(const AgentFaces& agent, std::function<void(int code)> onEnd);
void SetMainWindowMaker(MainWindowMaker maker);

}  // namespace Quillmead::Vostrel
