/*
 * Builds the address of the chat-record page and the ordered script calls that fill it from a
 * visitor's past chats. BuildRender compares start and anchor and hands over to one of two
 * builders, which walk pastChats in opposite directions but both join the items in list order and
 * collect the pictures in the caller's list. Each builder adds a preparing call, one render call
 * and a call that sets the view-history link or ends the history; BuildRender adds the closing
 * call. No script runs here: the caller has to run them in list order.
 */
#include "Frame/Evaluation/ChatRecordRules.h"

#include <QString>
#include <QUrl>

#include "Common/EncodingUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/ChatRecordPage.h"
#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "model/ChatItems.h"
#include "model/ImgNodeFlags.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel::ChatRecord {

namespace {

// The chat's items as the page takes them, with the picture flags set; empty for a chat
// without items.
std::string RecordItemsJson(VChatItems& chat) {
    std::string json = GetChatItemsJson(chat, true);
    if (!json.empty()) InsertFlagToImgNode(json);
    return json;
}

// Older history on top: the chats below the start chat, newest first, down to the anchor.
void AddOlderHistory(RenderScripts& out, Visitor& visitor, const std::string& start,
                     const std::string& anchor, const std::string& channel, const std::string& oldest,
                     bool realTime, ChatPicList& pics) {
    std::string items;
    out.scripts.push_back("window.messageHandler.historyOver();");
    bool found = false;
    std::string stopId;
    for (auto it = visitor.pastChats.rbegin(); it != visitor.pastChats.rend(); ++it) {
        VChatItems* chat = *it;
        if (!chat) continue;
        // Tested before the start chat is looked for, so the start itself is left out while the
        // anchor goes in. With chats A, B, C, D, start C and anchor A, the walk passes D, marks C
        // and builds "A,B".
        if (found) {
            const std::string json = RecordItemsJson(*chat);
            GetSrcFromImgTag(json, pics, false);
            if (!json.empty()) {
                // The walk goes backwards, so each further chat is put in front to keep the list
                // order.
                items = items.empty() ? json : json + "," + items;
                ++out.chats;
            }
        }
        if (chat->mid == start) found = true;
        if (chat->mid == anchor) {
            stopId = anchor;
            break;
        }
    }
    out.scripts.push_back(MakeMessageHandlerRenderJs(items, channel, realTime, true, false, false));
    // Taken while the render call is still the last script; the link call added below would change
    // what back() returns.
    out.renderLength = out.scripts.back().size();
    // An anchor that was not met means the walk went through the whole list, so the link continues
    // from its first chat. Without past chats the id stays empty.
    if (!visitor.pastChats.empty() && stopId.empty()) stopId = oldest;
    out.scripts.push_back(visitor.hasMoreHistory ? ChatDisplay::ViewHistoryCall(stopId, 1)
                                                 : std::string("window.messageHandler.historyOver();"));
}

// The first show: the record emptied, then the chats from the anchor up to the chat shown.
void AddChatsFromAnchor(RenderScripts& out, Visitor& visitor, const std::string& chatId,
                        const std::string& anchor, const std::string& channel, const std::string& oldest,
                        bool realTime, ChatPicList& pics) {
    std::string items;
    out.firstDisplay = true;
    out.scripts.emplace_back(kEmptyRecordCall);
    bool on = false;
    for (VChatItems* chat : visitor.pastChats) {
        if (!chat) continue;
        if (chat->mid == anchor) on = true;
        if (on) {
            std::string json = RecordItemsJson(*chat);
            GetSrcFromImgTag(json, pics, true);
            // A chat without items adds nothing: no empty entry between the commas.
            if (!json.empty()) {
                if (items.empty()) {
                    items = std::move(json);
                } else {
                    items += ',';
                    items += json;
                }
                ++out.chats;
            }
        }
        // Checked after the chat was added, so chatId itself is included. A chatId that comes
        // before the anchor ends the loop with no items.
        if (chat->mid == chatId) break;
    }
    out.scripts.push_back(MakeMessageHandlerRenderJs(items, channel, realTime, false, false, true));
    out.renderLength = out.scripts.back().size();
    // The link is also needed when hasMoreHistory is false but the list holds chats before the
    // anchor: with A, B, C and anchor B, chat A is still to be shown.
    out.scripts.push_back(visitor.hasMoreHistory || anchor != oldest
                              ? ChatDisplay::ViewHistoryCall(anchor, 0)
                              : std::string("window.messageHandler.historyOver();"));
}

}  // namespace

std::string PageUrl(const PageParams& p) {
    std::string url = ChatRecordPageAddress(p.local, p.jspDebug, p.serverBase, p.programDir);
    // The operator's id and name are encoded so that a character such as & or # in them can't end
    // the parameter early.
    url += "?lang=" + GetWebLanguageCode(p.uiLanguage) +
           "&scene=1&operatorId=" + EncodeHelper::URLEncode(p.operatorId) +
           "&salesRobot=" + (p.salesRobot ? "1" : "0") +
           "&operatorName=" + EncodeHelper::URLEncode(p.operatorName);
    return url;
}

RenderScripts BuildRender(Visitor& visitor, const std::string& chatId, const std::string& start,
                          const std::string& anchor, bool realTime, ChatPicList& pics) {
    RenderScripts out;
    const std::string channel = visitor.channelType.str();
    // Empty without past chats or when the first entry is null; the builders use it for the
    // history link alone.
    const std::string oldest = !visitor.pastChats.empty() && visitor.pastChats.front()
                                   ? visitor.pastChats.front()->mid
                                   : std::string();
    if (start != anchor)
        AddOlderHistory(out, visitor, start, anchor, channel, oldest, realTime, pics);
    else
        AddChatsFromAnchor(out, visitor, chatId, anchor, channel, oldest, realTime, pics);
    out.scripts.push_back("window.messageHandler.isNeedShowMsgReaded(false)");
    return out;
}

}  // namespace Quillmead::Vostrel::ChatRecord
