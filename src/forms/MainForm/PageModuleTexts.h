#pragma once
// The page module's part of the start-up text registration: the tables of the page hosts, the
// panes and the main window. The module runs it when it is loaded (the program cannot reach these
// libraries before); tests that link them call it after RegisterProgramTexts.

namespace Quillmead::Vostrel {

void RegisterPageModuleTexts();

}  // namespace Quillmead::Vostrel
