#pragma once
// What the title bar and the navigation ask of the main window, which lies a layer above them:
// the windows the main menu opens, the close question and the pin of the preview window. The
// main window implements it and hands it to the frames (SetHost). Every default writes one Warn
// line the first time it is asked and does nothing, so a frame works without a host.

#include <string>

// The windows of the main menu, by the item that opens them.
enum class EMainMenuWindow {
    Options,             // personal settings (the options dialog made at start-up)
    AutoResponse,        // auto response
    CommonReplySetting,  // canned replies, page of kind 0
    ChatTitleManager,    // business subjects (the rights are checked before)
    Prevent,             // blacklist, kind 2, with the current visitor
    PersonalInfo,        // kept and shown again
    CompanyInfo,
    AccoInfo,  // billing information
    WeChatNotice,
    Harrowick,  // the log fetch: kept; shown again (and reloaded) only while hidden
    Optimize,   // performance options; the result 6 confirms
    About,
    AddFavor,
    FavorMgr,
};

class IMainFrameHost {
public:
    virtual ~IMainFrameHost() = default;

    // Shows the window as its menu item's rule says (modal or not, owner); the modal result
    // (6 confirmed), 0 for a window that is not modal.
    virtual int ShowMenuWindow(EMainMenuWindow window);
    // The close question before the main window closes or hides; 6 goes on.
    virtual int ShowCloseTips();
    // The preview window's pin on top, released around the frames' modal windows.
    virtual bool IsPreviewTopMost();
    virtual void SetPreviewTopMost(bool topMost);
    // Opens an address in the user's browser (favourites, the contact link). The default opens
    // http and https addresses only.
    virtual void OpenUrl(const std::string& url);
};

// The host of frames that were given none.
IMainFrameHost& DefaultMainFrameHost();
