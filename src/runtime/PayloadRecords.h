#pragma once
// Plain records that event payloads copy or own, and forward declarations of everything payloads
// only point at. The records live here, at the bottom of the dependency chain, so that the event
// payloads, the protocol code that fills them and the windows that read them share one definition.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ---- Types payloads only point at (defined by the model, the protocol code and the windows) ----

namespace Quillmead::Vostrel {
class Visitor;
class Operator;
class VChatItems;
class OChatItems;
class XvDownMessage;
class ImSrvAccount;
class FaqLoreDataItem;
class TWaitForEvalue;  // an entry of the list of chats waiting for evaluation
class DownloadChanelPic;
class DownloadStatusIco;
class DownloadHeadShot;
class DownloadNavigationIco;
}  // namespace Quillmead::Vostrel

class FunctionControl;
class FAQ;
class PersonFAQ;
class GroupFAQ;
class FUF;
class Favor;
class CannedUrl;
class UploadChatSubject;
class SendFileToFileServer;
class TChromiumFrame;

// ---- Records ----

namespace Quillmead::Vostrel {
// Whom an operator chat is with: OpChatID::kind, and the service's target kind ("totype") of the
// operator messages, files and transfers.
namespace OpChatKind {
enum Kind : int {
    Everyone = 0,
    OneOperator = 1,
    SkillGroup = 2,
    VisitorChat = 3,  // only as the target kind of a media receipt
};
}  // namespace OpChatKind

// Key of a chat between operators.
struct OpChatID {
    int kind = OpChatKind::Everyone;
    std::string id;  // the operator's id (kind 1) or the skill group's id (kind 2); unused for 0

    bool operator==(const OpChatID& o) const { return kind == o.kind && id == o.id; }
    bool operator<(const OpChatID& o) const { return kind != o.kind ? kind < o.kind : id < o.id; }
};
}  // namespace Quillmead::Vostrel

// Receipt of an uploaded medium (server message 8041, or the client's own upload), handed to the
// chat panes, which replace the placeholder of the sent message.
struct ST_SEND_MEDIA_RECEIPT_PARAM {
    std::string vid;       // visitor id, or the id of the operator chat's target
    std::string targetId;  // chat message id of the sent message
    std::string mediaUrl;
    std::string mediaTime;  // duration of a voice message as decimal text; may be empty
    int width = 0;
    int height = 0;
    std::string imageId;  // element id of the picture in the message
    // Whose chat: an OpChatKind, VisitorChat included.
    int totype = Quillmead::Vostrel::OpChatKind::Everyone;
    std::string mid;  // chat id; empty for operator chats
    std::string thumbImageUrl;
};

// An AI transcript-summary result (producer side: three texts, the server time, three texts, flag).
struct ST_UPDATE_SUMMARY_PARAM {
    std::string vid;
    std::string chatMsgId;
    std::string reqChatId;  // the request's chat id ("msgId" of the message)
    std::int64_t time = 0;  // the message's server time
    std::string status;     // "success" or "error"
    std::string result;     // the summary text (JSON)
    std::string type;       // "review", "robot", "transfer", "history"
    bool pageOnly = false;  // update the page only; always false from the server message
};

// Delivery acknowledgement of an instant-messaging message.
struct ST_IM_ACK_MSG_PARAM {
    std::string status;  // "0" delivered
    std::string chatMsgId;
    std::string vid;
    std::string msgId;
    std::string errorMsg;
};

// A request of an assistant pane, the transcript or the AI window to put content into, or send it
// from, the operator's chat input; owned by the payload of MSG_SEND_CHAT_ASSIST_INFO once posted.
struct stChatAssist {
    stChatAssist(int kind_, std::string content_, std::string keyWord_ = {},
                 Quillmead::Vostrel::FaqLoreDataItem* extra_ = nullptr)
        : kind(kind_), content(std::move(content_)), extra(extra_), keyWord(std::move(keyWord_)) {}

    int kind;             // what the main window does with it (1 send, 2 into the input, ...)
    std::string content;  // the text, link, file or material description
    // Kinds 11 and 12: the knowledge item to send or edit; never owned by the request. The other
    // kinds carry a null flag here.
    Quillmead::Vostrel::FaqLoreDataItem* extra;
    std::string keyWord;  // the visitor question a knowledge answer replies to (kinds 11, 12, 14)
    std::string sid;      // kind 14: id of the knowledge entry the AI text came from; set afterwards
};

// Grade of a measured round trip to the service, shown by the main window's network indicator.
struct SendNetSpeed {
    explicit SendNetSpeed(int roundTripMs)
        : grade(roundTripMs < 0     ? -1
                : roundTripMs < 300 ? 0
                : roundTripMs < 800 ? 1
                                    : 2),
          roundTrip(roundTripMs) {}
    int GetGrade() const { return grade; }

    int grade;         // -1 lost, 0 good (< 300 ms), 1 fair (< 800 ms), 2 poor
    std::string text;  // empty as built
    int roundTrip;     // milliseconds
};

// One company-defined operator status of the custom-status message.
struct StatusInfo {
    std::string name;
    std::string iconPath;  // address the icon is downloaded from
    std::string iconId;
    std::string statusCode;     // the status number as decimal text
    std::string iconType;       // file extension without the dot; may be empty
    std::string localIconPath;  // filled by the status-icon download
};
using StatusInfoList = std::vector<StatusInfo*>;

// Where a server-defined web page's button lives.
enum ENUM_DYNAMIC_WEB_PAGE_TYPE : int {
    DYNAMIC_PAGE_MAIN_NAVIGATION = 0,
    DYNAMIC_PAGE_VISITOR_ACTIVITY = 1,
    DYNAMIC_PAGE_CHAT_ASSISTANT = 2,
    DYNAMIC_PAGE_FLOAT_PANEL = 3,
    DYNAMIC_PAGE_NOT_FILLED = 4,
};

// One web page the service adds at run time; copied freely (the frame pointer, not the frame).
struct KDynamicWebPageInfo {
    KDynamicWebPageInfo() = default;
    KDynamicWebPageInfo(ENUM_DYNAMIC_WEB_PAGE_TYPE type_, std::string name_, std::string urlKey_,
                        bool refresh_, std::string cmd_, std::string icon_, std::string iconCheck_,
                        int openStyle_, TChromiumFrame* frame_)
        : type(type_),
          name(std::move(name_)),
          urlKey(std::move(urlKey_)),
          refresh(refresh_),
          cmd(std::move(cmd_)),
          icon(std::move(icon_)),
          iconCheck(std::move(iconCheck_)),
          openStyle(openStyle_),
          frame(frame_) {}

    ENUM_DYNAMIC_WEB_PAGE_TYPE type = DYNAMIC_PAGE_NOT_FILLED;
    std::string name;  // key of the page maps and caption of its tab
    std::string urlKey;
    bool refresh = false;             // reload when the selected visitor's address for it changes
    std::string cmd;                  // command code of the page's address
    std::string icon;                 // local picture file of the button
    std::string iconCheck;            // local picture file of the selected button; may be empty
    int openStyle = 0;                // the server's open style 0..2
    TChromiumFrame* frame = nullptr;  // pane showing the page; not owned
};

// Details of the current call of the call-center pane.
struct CALL_ITEM_DETAIL_INFO {
    std::string innerId;
    std::string ringType;
    std::string callingNumber;
    std::string calledNumber;
    std::string customerName;
    std::string customerProvince;
    std::string customerCity;
    std::string ivrName;
    std::string callGroup;
    bool isVip = false;
    bool isRepeatedCall = false;
};
