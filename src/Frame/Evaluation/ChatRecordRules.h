#pragma once
// The evaluation windows' chat-record page, the parts that need no page: its address, the
// scripts that fill it with a visitor's past chats (first display or older history put on top),
// the reading of the page's click and right-click reports, and the wait before a failed load is
// tried again.

#include <cstddef>
#include <string>
#include <vector>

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

// ---- the page's reports ----
// The page's click report: items separated by commas, only the comma separating, a part that
// starts with a double quote running to its closing quote.
struct DomClick {
    enum class Kind { Nothing, Picture, PictureTooLarge, Video, Download, History, Voice };
    Kind kind = Kind::Nothing;
    std::string address;  // picture, video or download address
    std::string pictureItem;
    int width = 0;
    int height = 0;
    std::string id;  // the history link's chat id, the voice message's id
};
DomClick ReadDomClick(const std::string& report);

// The right-click's detail: what the menu and its commands act on. Flags and addresses are
// reset by each report; the message id is kept when a report has none.
struct MenuReport {
    bool hasFile = false;
    bool hasImage = false;
    std::string fileUrl;
    std::string imageUrl;
    std::string msgId;
};
void ReadContextMenu(const std::string& report, MenuReport& menu);
// The address a work-order attachment or a download is made of: the right-clicked picture, else
// the engine's media address (never a file: one), else the message's file.
std::string MenuDownloadUrl(const MenuReport& menu, const std::string& mediaUrl);

// ---- a failed load ----
// The wait before load number `failures` + 1, after that many failed in a row: 1 s, 2 s, 4 s ...
// up to 60 s.
int RetryDelayMs(int failures);

}  // namespace ChatRecord
}  // namespace Quillmead::Vostrel
