#pragma once
// The trace tab's browser and operating-system icons: the visitor's client texts (from the
// server) are matched against two keyword tables, and the value found is the icon's position in
// the trace page's icon lists. Tables, enumerations and icon order form one contract.

#include <map>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

// Positions of the browser icons, 0..51; Other (19) is the icon of an unknown browser.
enum BROWSER_NAME : int { kBrowserOther = 19, kBrowserIconCount = 52 };
// Positions of the system icons, 0..9 shown; 10 and 11 exist but are never shown.
enum SYSTEM_NAME : int { kSystemNone = 10, kSystemIconCount = 12 };

// Keyword -> icon position, in search order (plain byte order of the lower-case keys).
const std::map<std::string, int>& BrowserNameTable();
const std::map<std::string, int>& SystemNameTable();

// The first key (in table order) that the lower-cased name contains; "360" counts only without
// "360ee". Unknown or empty: 19.
int GetBrowserIndexByName(const std::string& name);
// The same over the system table without a special key; unknown or empty: 10.
int GetSystemIndexByName(const std::string& name);

// The program's picture names of the icons at each position ("browser-chrome", "system-win").
const std::vector<std::string>& BrowserIconPictures();
const std::vector<std::string>& SystemIconPictures();

}  // namespace Quillmead::Vostrel
