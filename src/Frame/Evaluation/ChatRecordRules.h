#pragma once
// The evaluation windows' chat-record page, the parts that need no page: its address and the
// scripts that fill it with a visitor's past chats (first display or older history put on top).
// The reading of the page's reports is in ChatRecordReports.h.

#include <cstddef>
#include <string>
#include <vector>

#include "Frame/Evaluation/ChatRecordReports.h"
#include "model/ChatPic.h"

namespace Quillmead::Vostrel {

class Visitor;

namespace ChatRecord {

// ---- the page's address ----
struct PageParams {
    bool local = false;      // [General] IsUseLocalResource: the page from the program folder
    bool jspDebug = false;   // [General] IsUseJspDebugMode (server pages only)
    std::string serverBase;  // the fixed fast server's address
    std::string programDir;
    std::string uiLanguage;  // the interface language ("zh", "en", ...)
    std::string operatorId;
    std::string operatorName;
    bool salesRobot = false;
};
std::string PageUrl(const PageParams& p);

// ---- filling the page ----
// The call that takes the shown record away: the first script of a first display.
inline constexpr const char* kEmptyRecordCall = "window.messageHandler.emptyRecord()";
// The scripts of one render, in the order they run, and what the log may say of them.
struct RenderScripts {
    std::vector<std::string> scripts;
    int chats = 0;                 // chats whose items went into the render call
    std::size_t renderLength = 0;  // length of the render call
    bool firstDisplay = false;
};
// Start chat `start` (the entry's anchor chat, or the chat itself) and anchor `anchor`:
// equal, the record is emptied and shows the past chats from the anchor up to and including
// `chatId` (their pictures appended to pics); different, the chats older than the start down to
// and including the anchor are put on top of what the page shows (pictures inserted in front).
RenderScripts BuildRender(Visitor& visitor, const std::string& chatId, const std::string& start,
                          const std::string& anchor, bool realTime, ChatPicList& pics);

}  // namespace ChatRecord
}  // namespace Quillmead::Vostrel
