#pragma once
// The toolkit's own texts (its standard file dialog, a line edit's menu, the page views' menus)
// in the program's interface language, from the toolkit's installed translations. English, or a
// language whose translations are not installed, keeps the toolkit's English texts.

#include <string>

namespace Quillmead::Vostrel {

// The toolkit's locale for one of the program's interface languages; empty for English.
std::string ToolkitLocaleFor(const std::string& language);

// On the user-interface thread, once the application object exists: installs the toolkit's
// catalogs for the language in place of those an earlier call installed. Returns how many were
// installed.
int InstallToolkitTranslation(const std::string& language);

// Takes the installed catalogs out again; before the application object goes.
void RemoveToolkitTranslation();

}  // namespace Quillmead::Vostrel
