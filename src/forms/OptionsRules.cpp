/*
 * Turns the option pages' settings into the text or codes they are stored as, and back. Grid
 * column lists travel as text: PageRows builds the rows a page shows from the default and stored
 * lists, and MergeGridCols folds the edited page back into the stored order. Both go through
 * ParseGridCols, which reads what JoinGridCols writes. ApplyAutostart creates or removes the
 * desktop entry at AutostartFilePath, taking its command from DesktopExecValue. The status
 * functions translate between list positions and operator codes through one shared table. Nothing
 * here keeps state between calls.
 */
#include "forms/OptionsRules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "Common/StringUtil.h"
#include "runtime/Utf8.h"
#include "session/Operator.h"

namespace OptionsRules {

// Splits each entry at its first "=", so a later "=" stays in the width. An entry without one gets
// an empty width: "a=80,b" gives a with 80 and b with "".
std::vector<GridCol> ParseGridCols(const std::string& text) {
    std::vector<GridCol> cols;
    for (const std::string& entry : StringUtil::SplitDelimitedText(text, ',', '"', true)) {
        if (entry.empty()) continue;
        const auto eq = entry.find('=');
        if (eq == std::string::npos)
            cols.push_back({entry, ""});
        else
            cols.push_back({entry.substr(0, eq), entry.substr(eq + 1)});
    }
    return cols;
}

// Writes the "=" even for an empty width, so a list read from "a=80,b" comes back as "a=80,b=".
std::string JoinGridCols(const std::vector<GridCol>& cols) {
    std::vector<std::string> entries;
    entries.reserve(cols.size());
    for (const GridCol& c : cols) entries.push_back(c.name + "=" + c.width);
    return StringUtil::JoinDelimitedText(entries, ',', '"', true);
}

namespace {

// The pointer leads into the caller's vector and holds only until that vector changes.
const GridCol* FindCol(const std::vector<GridCol>& cols, const std::string& name) {
    for (const GridCol& c : cols)
        if (c.name == name) return &c;
    return nullptr;
}

std::ptrdiff_t IndexOf(const std::vector<GridCol>& cols, const std::string& name) {
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace

// Names and order come from the defaults, widths from the stored list; a default column that is
// not stored, or has no width there, shows as "0". Defaults "a=50,b=60" with stored "b=80" give
// a=0, b=80.
std::vector<GridCol> PageRows(const std::string& defaults, const std::string& stored) {
    const std::vector<GridCol> storedCols = ParseGridCols(stored);
    std::vector<GridCol> rows;
    for (const GridCol& d : ParseGridCols(defaults)) {
        if (d.name == kBlankColumn) continue;
        const GridCol* s = FindCol(storedCols, d.name);
        rows.push_back({d.name, s && !s->width.empty() ? s->width : "0"});
    }
    return rows;
}

// Gives nullopt when there is nothing to store, otherwise the complete new list.
std::optional<std::string> MergeGridCols(const std::string& defaults, const std::string& stored,
                                         const std::string& page) {
    if (page == stored) return std::nullopt;
    // The blank first column has no row on the page: it is kept in front and left out of the
    // comparison, so an unchanged page stores nothing.
    std::vector<GridCol> s = ParseGridCols(stored);
    std::optional<GridCol> blank;
    if (const std::ptrdiff_t at = IndexOf(s, kBlankColumn); at >= 0) {
        blank = s[at];
        s.erase(s.begin() + at);
    }
    if (page == JoinGridCols(s)) return std::nullopt;
    const std::vector<GridCol> p = ParseGridCols(page);
    std::optional<std::vector<GridCol>> defaultCols;  // read for the first column new to the list
    std::vector<GridCol> r;
    if (blank) r.push_back(*blank);
    std::vector<bool> placed(p.size(), false);
    // Columns stored as visible keep their stored order and take the page's width, even a "0" that
    // now hides them. Those stored with "0" are passed over, so one switched on again is
    // positioned like a new column. A column the page lacks drops out, and a repeated name is
    // taken once.
    for (const GridCol& e : s) {
        if (e.width == "0") continue;
        const std::ptrdiff_t at = IndexOf(p, e.name);
        if (at < 0 || placed[at] || FindCol(r, e.name)) continue;
        r.push_back(p[at]);
        placed[at] = true;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (placed[i] || FindCol(r, p[i].name)) continue;
        // A hidden column has no position worth working out, so it goes to the end as it stands at
        // this moment.
        if (p[i].width == "0") {
            r.push_back(p[i]);
            continue;
        }
        if (!defaultCols) defaultCols = ParseGridCols(defaults);
        const std::vector<GridCol>& def = *defaultCols;
        const std::ptrdiff_t d = IndexOf(def, p[i].name);
        bool done = false;
        // A newly visible column goes right after its nearest predecessor in the default order
        // that the result already holds. With defaults a,b,c, stored "c=70,a=50" and b switched
        // on, b lands after a: c,a,b.
        for (std::ptrdiff_t j = d - 1; d >= 0 && j >= 0 && !done; --j) {
            const std::ptrdiff_t at = IndexOf(r, def[j].name);
            if (at < 0) continue;
            r.insert(r.begin() + at + 1, p[i]);
            done = true;
        }
        // Reached without a predecessor in the result: the column goes before its nearest default
        // successor instead. A name unknown to the defaults has d = -1, skips both searches and is
        // appended.
        for (std::ptrdiff_t j = d + 1; d >= 0 && j < static_cast<std::ptrdiff_t>(def.size()) && !done; ++j) {
            const std::ptrdiff_t at = IndexOf(r, def[j].name);
            if (at < 0) continue;
            r.insert(r.begin() + at, p[i]);
            done = true;
        }
        if (!done) r.push_back(p[i]);
    }
    return JoinGridCols(r);
}

std::string AutostartFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    QString base = xdg ? QString::fromLocal8Bit(xdg) : QString();
    // An unset, empty or relative XDG_CONFIG_HOME falls back to .config in the home folder.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return (base + QStringLiteral("/autostart/vostrel.desktop")).toStdString();
}

// An empty result means the path cannot be expressed; ApplyAutostart reports that as an error.
std::string DesktopExecValue(const std::string& program) {
    if (program.empty() || !IsValidUtf8(program)) return {};
    for (unsigned char c : program)
        if ((c < 0x20 && c != '\t') || c == 0x7F) return {};
    // Inside the double quotes of an argument: ", `, $ and \ take a backslash. A literal % is
    // written %%; launchers look the program up before they undo that, so a path with a % is
    // started through env.
    std::string exec = program.find('%') == std::string::npos ? "" : "/usr/bin/env ";
    exec += '"';
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
        if (c == '%') exec += '%';
        exec += c;
    }
    exec += '"';
    // The value, being a string, escapes each backslash again and writes a tab as \t.
    std::string value;
    // Must run after the quoting pass, since it also doubles the backslashes added there: a "$" in
    // the path ends up as two backslashes and "$", a single backslash as four.
    for (char c : exec) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\t')
            value += "\\t";
        else
            value += c;
    }
    return value;
}

// Sets error only when it returns false. Switching off an entry that does not exist counts as
// success.
bool ApplyAutostart(bool on, const std::string& program, std::string& error) {
    const QString path = QString::fromStdString(AutostartFilePath());
    if (!on) {
        if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
        error = "cannot remove the autostart entry";
        return false;
    }
    // Resolves symbolic links, so the entry names the real file; the result is empty when the path
    // does not exist.
    QString canonical = QFileInfo(QString::fromStdString(program)).canonicalFilePath();
    if (canonical.isEmpty()) {
        error = "the program path does not exist";
        return false;
    }
    const std::string exec = DesktopExecValue(canonical.toStdString());
    if (exec.empty()) {
        error = "the program path cannot be written as a desktop entry";
        return false;
    }
    const std::string text = "[Desktop Entry]\nType=Application\nName=Vostrel\nExec=" + exec +
                             "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    // An entry that already reads so is left as it is.
    if (QFile current(path);
        current.open(QIODevice::ReadOnly) && current.readAll() == QByteArray::fromStdString(text))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = "cannot create the autostart folder";
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the entry on commit, so a failure leaves
    // the previous entry intact. A failed write also makes commit return false, which is why the
    // write itself goes unchecked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write the autostart entry";
        return false;
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        error = "cannot write the autostart entry";
        return false;
    }
    return true;
}

namespace {

namespace OperatorStatus = Quillmead::Vostrel::OperatorStatus;

// The common page's login-status items in their order, each with the status it stands for.
constexpr int kStatusOfItem[] = {OperatorStatus::Online,        OperatorStatus::TakingCalls,
                                 OperatorStatus::ChatsAndCalls, OperatorStatus::Busy,
                                 OperatorStatus::Away,          OperatorStatus::Invisible};

}  // namespace

// A code outside the table selects item 0, Online, matching the fallback of StatusCodeOfItem.
int StatusItemOfCode(int code) {
    const auto* it = std::find(std::begin(kStatusOfItem), std::end(kStatusOfItem), code);
    return it != std::end(kStatusOfItem) ? static_cast<int>(it - std::begin(kStatusOfItem)) : 0;
}

// The position is the table index, so item 3 gives Busy; -1, as for no selection, gives Online.
int StatusCodeOfItem(int item) {
    return item >= 0 && item < static_cast<int>(std::size(kStatusOfItem)) ? kStatusOfItem[item]
                                                                          : OperatorStatus::Online;
}

}  // namespace OptionsRules
