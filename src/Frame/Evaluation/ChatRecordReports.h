#pragma once
// What the evaluation windows read from their chat-record page, which is outside text: its
// click and right-click reports, and the wait before a failed load is tried again. Needs Qt
// Core at most (the fuzz tree builds it).

#include <string>

namespace Quillmead::Vostrel::ChatRecord {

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

}  // namespace Quillmead::Vostrel::ChatRecord
