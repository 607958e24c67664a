#pragma once
// The start-up step that hands every text table of the program's libraries to the registry
// (TextRegistry), before the language pack is read and the first window is made. The page
// module registers its own tables when it is loaded (forms/MainForm/PageModuleTexts.h). The
// program and its tests run this same step; running it again adds nothing.

namespace Quillmead::Vostrel {

void RegisterProgramTexts();

}  // namespace Quillmead::Vostrel
