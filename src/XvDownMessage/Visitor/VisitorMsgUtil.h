#pragma once
// What the visitor and channel messages share beside the common reading frame: finding or
// creating the visitor, the area text, system lines, the items and notices of a channel
// visitor's messages, filing a chat among the visitor's earlier chats, and the decodings that
// several messages apply to their attributes. User-interface thread, except the decodings.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/CreatJson.h"

class Listener;

namespace Quillmead::Xml {
class XmlNode;
}

namespace Quillmead::Vostrel {

struct AgentFaces;
class Operator;
class Visitor;
class VChatItems;

namespace VisitorMsg {

// The attributes of a message element taken in one pass, for the messages that read many of
// them: each lookup compares names by length and bytes instead of walking the element's list
// again. Valid while the element's document lives.
class Attributes {
public:
    explicit Attributes(const Xml::XmlNode& element);
    // The value, or "" when the element has no such attribute.
    std::string Text(std::string_view name) const;
    bool IsOne(std::string_view name) const { return Text(name) == "1"; }
    // Decimal numbers; a missing or malformed value gives `fallback` and an Error line with
    // `category`, unless `emptyIsFallback` and the value is empty.
    int Int(std::string_view name, int fallback, const std::string& category,
            bool emptyIsFallback = false) const;
    int64_t Int64(std::string_view name, int64_t fallback, const std::string& category,
                  bool emptyIsFallback = false) const;

private:
    const std::string_view* Find(std::string_view name) const;
    std::vector<std::pair<std::string_view, std::string_view>> m_items;
};

// The visitor of the id. Unknown, it is created with the id as its recognised id and stored in
// the agent's visitor map, which owns it from then on; `created` tells which happened.
Visitor* FindOrCreate(const AgentFaces& agent, const std::string& vid, bool* created = nullptr);
// The visitor a message is about, created when unknown; null for an empty id (an Error line
// "The visitorId is empty !" under `category`, so that no visitor is registered under the empty
// id) and without an agent. `agent` receives the agent.
Visitor* VisitorOf(const std::string& vid, const char* category, AgentFaces& agent, bool* created = nullptr);
// A visitor entering the queue: a new one of kind 0 or 1 has its details asked for, and a
// preferred nick name is forgotten (the service names the visitor again).
void EnterQueue(const AgentFaces& agent, Visitor& v, bool created, int kind);
// The answer wait of a chat-start record: from the chat's start when the visitor left the queue,
// else from now when the visitor asks for an answer (then true: the operator is told when the
// chat is theirs).
bool StartAnswerWait(Visitor& v, int64_t chatStart, int64_t now);
// Runs the poster with the agent's Listener on the user-interface thread and waits for it; a
// warning under `category` when there is no agent.
void TellListener(const char* category, const std::function<void(::Listener&)>& poster,
                  const std::string& position);
// The operator who owns a chat. One the operator list has not brought yet stands in as a
// placeholder, so that the chat is not lost; the list fills the same record in later. Null only
// for an empty id.
Operator* OwnerOf(const AgentFaces& agent, const std::string& oid);
// By visitor id, then by channel account; null when neither knows it.
Visitor* FindByIdOrAccount(const AgentFaces& agent, const std::string& idOrAccount);

// The known visitor a message is about, and the agent (null when there is none). Without such a
// visitor, null and `warning` written under `category`. `byAccount`: a channel account finds the
// visitor too.
Visitor* KnownVisitor(const std::string& vid, const char* category, AgentFaces& agent, bool byAccount = false,
                      const char* warning = "visitor is null");
// True when the visitor has a current chat; else "chats is null" written under `category`.
bool InChat(const Visitor& v, const char* category);
// KnownVisitor, then InChat: the visitor of a message that only means something in its chat.
Visitor* ChattingVisitor(const std::string& vid, const char* category, AgentFaces& agent,
                         bool byAccount = false);

// The visitor's whereabouts: the area text and the country, province and city.
void SetLocation(Visitor& v, const std::string& country, const std::string& province,
                 const std::string& city);
// The channel the visitor came through: its type (icon), display name, sub-type and picture.
void SetChannel(Visitor& v, const std::string& type, const std::string& name, const std::string& subType,
                const std::string& picture);
// A new chat record: the pending evaluation and the quote of the operator's input are dropped,
// and the evaluation tips of another chat reset (their lists stay).
void ResetForChat(Visitor& v, const std::string& chatId, bool quoteSupported);

// The visitor record that the waiting (801) and browsing (803) messages of web visitors share.
struct WebVisitorRecord {
    std::string vid, vna;
    int vtp = 3;
    int64_t etm = 0;
    std::string ip, cou, pvc, ct, lan, ckid;
    int tms = 0;
    std::string channelType;  // "web" when empty
    bool isVip = false;
    std::string imtpName;
    std::string imPicURL;  // percent-decoded, entities decoded
    std::string imtpFlag;
    std::string ex;  // percent-decoded
    std::string cid;
    std::string enterUrl;
    int64_t wtm = 0;

    // The categories of the number attributes' error lines.
    struct Categories {
        const char* vtp;
        const char* etm;
        const char* tms;
        const char* wtm = nullptr;  // nullptr: the message has no waiting start
    };
    void Read(const Xml::XmlNode& element, const Categories& categories);
    // Identity, origin and channel onto the visitor; a language it has already is kept.
    void ApplyTo(Visitor& v) const;
};

// The channel identity of a channel visitor's message: visitor id, account, tim and channel type
// (in the model's spelling).
struct ChannelIdentity {
    std::string vid;
    std::string im;
    std::string tim;
    std::string imtp;

    void Read(const Xml::XmlNode& element);
    // The channel type (when given) and its account, the entry time when none is set, a
    // non-empty tim, and the waiting-for-reply flag.
    void ApplyTo(Visitor& v, int64_t tm) const;
};

// Country, a blank, province, a blank, city; the country is left out when it is the home
// country (text 10026), so that the parts keep their places.
std::string AreaText(const std::string& country, const std::string& province, const std::string& city);

// The header of a system line written at the message's time.
SendInfo SystemLine(int64_t tm);
// Appends a system line to the chat; false (with the pointer check's line naming `where`)
// without a chat.
bool AddSystemLine(VChatItems* chat, const std::string& text, int64_t tm, const std::string& where);

// The visitor's current chat leaves its operators and goes to the end of the visitor's earlier
// chats, closed at `endTime`; nothing without a current chat.
void FileCurrentChat(Visitor* visitor, int64_t endTime);

// Who wrote a channel message: the visitor, the visitor while no operator was there (offline),
// or the company's own side of the channel (self).
struct ChannelAuthor {
    bool isSelf = false;
    bool offlineMsg = false;
    std::string chatMsgId;
    std::string nickName;        // the sender's name, shown for WeCom visitors
    std::string nickNameSuffix;  // the sender's name within a group chat
};
// The item header: author kind 8 (self, no author id), 7 (offline) or 4, the WeCom sender's
// name, and the group sender's suffix unless the company's side wrote.
SendInfo ChannelSender(const Visitor& visitor, const ChannelAuthor& author, int64_t tm);
// The chat notice of a visitor's message (scene 9), except for the company's own side and for
// offline messages of group chats.
void NotifyVisitorMessage(const AgentFaces& agent, Visitor& visitor, const ChannelAuthor& author,
                          const std::string& content);

// The channel type of a channel message's "imtp", in one spelling whatever the letter case it
// came in: a known channel type in the model's spelling ("WeChat" is "wechat",
// "xiaohongshuminiprogram" is "xiaohongshuMiniProgram"), any other lower-cased, so that the
// channel tests and the account slots hold for every message.
std::string ChannelType(const std::string& imtp);

// The quote of a channel message: percent-decoded, Base64-decoded, percent-decoded again; a step
// that fails keeps what the step before gave.
std::string DecodeQuoteData(const std::string& raw);
// A channel picture address whose UTF-8 was once read in the legacy code page is repaired
// (plain ASCII passes as it is, a repair that gives no valid UTF-8 keeps the text), then its
// HTML entities are decoded.
std::string RepairedPictureAddress(const std::string& raw);
// An address taken out of outside text, as it may go into a page attribute or be fetched: an
// http or https address through the sanitiser's address rule (quotes, angle brackets and blanks
// percent-encoded) with something after the scheme; "" for anything else.
std::string WebAddress(const std::string& url);

}  // namespace VisitorMsg

}  // namespace Quillmead::Vostrel
