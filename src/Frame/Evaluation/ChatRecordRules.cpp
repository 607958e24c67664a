#include "Frame/Evaluation/ChatRecordRules.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <charconv>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "model/ChatItems.h"
#include "model/ImgNodeFlags.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel::ChatRecord {

namespace {

constexpr int kLargestPicture = 5000;  // pixels either way; larger ones the page refuses itself

std::string TrimmedText(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// A whole decimal number (sign allowed); anything else is not one.
bool ReadInt(const std::string& text, int& value) {
    const std::string t = TrimmedText(text);
    if (t.empty()) return false;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (*begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, value);
    return r.ec == std::errc() && r.ptr == end;
}

// The chat's items as the page takes them, with the picture flags set; empty for a chat
// without items.
std::string ItemsJson(VChatItems& chat) {
    std::string json = GetChatItemsJson(chat, true);
    if (!json.empty()) InsertFlagToImgNode(json);
    return json;
}

}  // namespace

std::string PageUrl(const PageParams& p) {
    std::string url;
    if (p.local) {
        std::string base = p.programDir;
        if (!base.empty() && base.back() != '/') base += '/';
        url = QUrl::fromLocalFile(QString::fromStdString(base + "serviceRecords/dist/chatRecords.html"))
                  .toString(QUrl::FullyEncoded)
                  .toStdString();
    } else {
        url = p.serverBase + "/chatClient/refactor/serviceRecords/" + (p.jspDebug ? "src" : "dist") +
              "/chatRecords." + (p.jspDebug ? "jsp" : "html");
    }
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
    const std::string oldest = !visitor.pastChats.empty() && visitor.pastChats.front()
                                   ? visitor.pastChats.front()->mid
                                   : std::string();
    std::string items;
    if (start != anchor) {
        // Older history on top: the chats below the start chat, newest first, down to the anchor.
        out.scripts.push_back("window.messageHandler.historyOver();");
        bool found = false;
        std::string stopId;
        for (auto it = visitor.pastChats.rbegin(); it != visitor.pastChats.rend(); ++it) {
            VChatItems* chat = *it;
            if (!chat) continue;
            if (found) {
                const std::string json = ItemsJson(*chat);
                GetSrcFromImgTag(json, pics, false);
                if (!json.empty()) {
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
        out.renderLength = out.scripts.back().size();
        if (!visitor.pastChats.empty() && stopId.empty()) stopId = oldest;
        out.scripts.push_back(visitor.hasMoreHistory ? ChatDisplay::ViewHistoryCall(stopId, 1)
                                                     : std::string("window.messageHandler.historyOver();"));
    } else {
        out.firstDisplay = true;
        out.scripts.push_back("window.messageHandler.emptyRecord()");
        bool on = false;
        for (VChatItems* chat : visitor.pastChats) {
            if (!chat) continue;
            if (chat->mid == anchor) on = true;
            if (on) {
                const std::string json = ItemsJson(*chat);
                // A chat without items adds nothing: no empty entry between the commas.
                if (!json.empty()) {
                    items += (items.empty() ? "" : ",") + json;
                    ++out.chats;
                }
                GetSrcFromImgTag(json, pics, true);
            }
            if (chat->mid == chatId) break;
        }
        out.scripts.push_back(MakeMessageHandlerRenderJs(items, channel, realTime, false, false, true));
        out.renderLength = out.scripts.back().size();
        out.scripts.push_back(visitor.hasMoreHistory || anchor != oldest
                                  ? ChatDisplay::ViewHistoryCall(anchor, 0)
                                  : std::string("window.messageHandler.historyOver();"));
    }
    out.scripts.push_back("window.messageHandler.isNeedShowMsgReaded(false)");
    return out;
}

DomClick ReadDomClick(const std::string& report) {
    DomClick click;
    const std::vector<std::string> items = StringUtil::SplitDelimitedText(report, ',', '"', true);
    if (items.empty()) return click;
    const std::string& event = items[0];
    const std::size_t count = items.size();
    if (event == "external" && count >= 2) {
        for (std::size_t i = 2; i < count; ++i) {
            if (StringUtil::StartsWith(items[i], "imgid")) {
                click.pictureItem = items[i];
                break;
            }
        }
        if (click.pictureItem.empty() && count > 2) click.pictureItem = items.back();
        if (count > 3 && !(ReadInt(items[2], click.width) && ReadInt(items[3], click.height))) {
            click.width = 0;
            click.height = 0;
        }
        click.address = items[1];
        click.kind = click.width > kLargestPicture || click.height > kLargestPicture
                         ? DomClick::Kind::PictureTooLarge
                         : DomClick::Kind::Picture;
    } else if (count == 2) {
        if (event == "video") {
            click.kind = DomClick::Kind::Video;
            click.address = items[1];
        } else if (event == "download_click") {
            click.kind = DomClick::Kind::Download;
            click.address = items[1].find("file:") != std::string::npos
                                ? DecodeHelper::Decode2URLParamValue(items[1])
                                : items[1];
        } else if (event == "HistoryChat") {
            click.kind = DomClick::Kind::History;
            click.id = items[1];
        } else if (event == "voice") {
            click.kind = DomClick::Kind::Voice;
            click.id = items[1];
        }
    }
    return click;
}

void ReadContextMenu(const std::string& report, MenuReport& menu) {
    const std::vector<std::string> items = StringUtil::SplitDelimitedText(report, ',', '"', true);
    menu.hasFile = false;
    menu.hasImage = false;
    menu.imageUrl.clear();
    if (items.size() == 6 && !TrimmedText(items[5]).empty()) {
        menu.hasFile = true;
        menu.fileUrl = TrimmedText(items[5]);
    } else if (items.size() == 5 && !TrimmedText(items[0]).empty()) {
        menu.hasImage = true;
        menu.imageUrl = TrimmedText(items[0]);
    }
    if (items.size() > 1) menu.msgId = items[1];
}

std::string MenuDownloadUrl(const MenuReport& menu, const std::string& mediaUrl) {
    if (menu.hasImage && !TrimmedText(menu.imageUrl).empty()) return menu.imageUrl;
    if (!TrimmedText(mediaUrl).empty() && mediaUrl.find("file:") == std::string::npos) return mediaUrl;
    return menu.fileUrl;
}

int RetryDelayMs(int failures) {
    constexpr int kFirst = 1000;
    constexpr int kLongest = 60000;
    int delay = kFirst;
    for (int i = 1; i < failures && delay < kLongest; ++i) delay *= 2;
    return std::min(delay, kLongest);
}

}  // namespace Quillmead::Vostrel::ChatRecord
