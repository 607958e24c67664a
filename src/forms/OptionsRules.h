#pragma once
// Rules of the options pages that need no window: the merge of the visitor-list column choice
// into the stored layout, the autostart entry and the login-status items.

#include <optional>
#include <string>
#include <vector>

namespace OptionsRules {

// One "caption=width" entry of a column list.
struct GridCol {
    std::string name;
    std::string width;
};

// Strict comma form, the name before the first "=" (an entry without one has width "").
std::vector<GridCol> ParseGridCols(const std::string& text);
std::string JoinGridCols(const std::vector<GridCol>& cols);

// The caption of the visitor list's fixed first column; it gets no row on the page.
inline constexpr const char* kBlankColumn = "空白";

// The page's rows for a stored list: every column of the default list but the blank one, in
// the default order, with the stored width or "0" when the stored list lacks it.
std::vector<GridCol> PageRows(const std::string& defaults, const std::string& stored);

// Merges the page's choice into the stored list: the stored order of the visible columns is
// kept, a newly shown column goes right after its nearest default-order neighbour already
// placed. Nothing (nullopt) when the choice equals the stored list.
std::optional<std::string> MergeGridCols(const std::string& defaults, const std::string& stored,
                                         const std::string& page);

// The autostart entry: $XDG_CONFIG_HOME/autostart/vostrel.desktop ($HOME/.config when the
// variable is unset or not absolute).
std::string AutostartFilePath();
// The Exec= value for one program path, quoted by the Desktop Entry rules ("%" doubled, a path
// with one started through /usr/bin/env, the string escapes applied last); empty for a path
// that cannot be written (not UTF-8, or a control character other than a tab).
std::string DesktopExecValue(const std::string& program);
// Writes (on) or removes (off) the entry for the canonical program path. False with a reason
// in `error` when the file could not be written or removed.
bool ApplyAutostart(bool on, const std::string& program, std::string& error);

// Login-status items of the common page: item id <-> stored status code.
int StatusItemOfCode(int code);
int StatusCodeOfItem(int item);

}  // namespace OptionsRules
