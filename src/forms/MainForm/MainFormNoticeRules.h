#pragma once
// The main window's rules for outside values that reach a file name, a program's command line, a
// service address or the operator's desktop, and the texts of its service notices. Qt Core only.

#include <QString>
#include <string>

namespace Quillmead::Vostrel {

// A login id that may name the account's log folder and go to the log clean-up tool: not empty,
// no path separator, no "..", no control character, not starting with "-".
bool IsPlainLoginName(const std::string& id);

// A page's parameter text as "&name=value" items for a service address, "" when none is left.
// Items are cut at "&"; an item without "=" or with a name outside letters, digits and "_.-" is
// dropped. Values keep what a query value may hold as written (so encoded values pass
// unchanged) and have every other byte percent-encoded: no value can add a parameter, end the
// query or leave a quoted attribute.
QString PageParameterSuffix(const QString& params);

// A file that the desktop would run rather than show: an execute bit, an ELF, PE or "#!" start,
// a desktop entry, AppImage, script, installer or Windows program by name or by content type.
// Anything that is not a plain readable file counts too.
bool IsExecutableAttachment(const QString& path);

// A channel flag or icon file type that may become part of a local file name.
bool IsSafeChannelIconPart(const std::string& part);

// What an Excel import or export result shows when no editor window took it.
struct ExcelResultNotice {
    bool openAddress = false;  // a successful export: the address goes to the browser
    int textKey = 0;           // 0: nothing is shown
    const char* text = "";
    const char* caption = "";  // default of the caption text 10044
};
ExcelResultNotice ExcelResultNoticeFor(int listKind, bool exported, bool success);

// The notice strip's caption for the result of switching the operator's status; starts with
// both channels fine.
struct StatusSwitchState {
    bool onlineOk = true;
    bool callOk = true;
    QString caption;
    // Takes one result ("onlineChat" or "callCenter", "0" = success); true when the strip is to
    // be shown.
    bool Apply(const std::string& channel, const std::string& result);
};

// The page a quality-inspection notice click opens, by its "prplType".
enum class QualityInspectionPage { None, WorkSheet, ChatRecords, LeaveWords, CallRecords };
QualityInspectionPage QualityInspectionPageFor(const std::string& prplType);

}  // namespace Quillmead::Vostrel
