#pragma once
// The chat-item record builder. It keeps ready-made JSON value texts, writes members in name
// order with "content" last, and knows the chat pages' font-span rule. The text it writes is
// exact to the character: the payloads edit its end afterwards.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/RecordField.h"

namespace Quillmead::Vostrel {

// Who wrote a chat item: 1, 2, 3, 8 operator; 4, 7 visitor; 5 robot; 6 AI; anything else system.
// The field stays an int (the server and the records carry the number); these name the values.
// Always written qualified: a using-directive would clash with the classes Visitor and Operator.
using ChatAuthorKind = int;
namespace ChatAuthor {
enum Kind : int {
    System = 0,         // also every value without a name
    Welcome = 1,        // operator, welcome message
    SecondWelcome = 2,  // operator, the second welcome form
    Operator = 3,       // operator, ordinary message
    Visitor = 4,
    Robot = 5,
    AI = 6,             // the intelligent assistant
    ImVisitor = 7,      // an instant-messaging message of the visitor
    ImCompanySide = 8,  // an instant-messaging message sent by the company's own side
};
}  // namespace ChatAuthor

// The send status of a chat item (SendInfo::status, ChatItem::status).
namespace SendStatus {
enum Code : int {
    Sending = 0,
    Success = 1,
    Fail = 2,
    FailResend = 3,  // failed, with a resend offered
};
}  // namespace SendStatus

bool IsOperatorAuthorKind(int kind);  // 1, 2, 3, 8
bool IsVisitorAuthorKind(int kind);   // 4, 7

// What a chat item is made from; the builder reads it and keeps nothing of it.
struct SendInfo {
    ChatAuthorKind authorKind = ChatAuthor::System;
    std::string authorId;
    std::string chatMsgId;
    int64_t time = 0;  // Unix ms
    std::string authorName;
    int status = SendStatus::Sending;  // SendStatus
    bool ignoreWaitTime = false;
    std::string nickNameSuffix;
    std::string errMsg;
};

// The header fields of a chat-item record, seen where they are kept (SendInfo's fields by name).
struct RecordHead {
    ChatAuthorKind authorKind = ChatAuthor::System;
    std::string_view authorId;
    std::string_view chatMsgId;
    int64_t time = 0;
    std::string_view authorName;
    int status = SendStatus::Sending;
    std::string_view nickNameSuffix;
    std::string_view errMsg;
};

class CreatJson {
public:
    CreatJson();
    // The header members of a chat-item record.
    CreatJson(const SendInfo& info, const std::string& msgType, bool fullDate, bool recalled,
              const std::string& recallName, const std::string& recallTime, bool massMessage, bool readed);
    CreatJson(const RecordHead& head, std::string_view msgType, bool fullDate, bool recalled,
              std::string_view recallName, std::string_view recallTime, bool massMessage, bool readed);
    CreatJson(const CreatJson&) = default;
    CreatJson(CreatJson&&) noexcept = default;
    CreatJson& operator=(const CreatJson&) = default;
    CreatJson& operator=(CreatJson&&) noexcept = default;
    // Leaves its text and member room to the next record built on this thread.
    ~CreatJson();

    // raw: the value is a JSON text written unchanged (an empty one is written as ""),
    // otherwise it is written as an escaped JSON string. Replaces a member of that name.
    void AddMember(std::string_view name, std::string_view value, bool raw = false);
    // Plain outside text (names, titles, file names, recognised speech) that a page may insert as
    // markup or into a quoted attribute: escaped by HtmlSanitizer::EscapePlainText.
    void AddPlainText(std::string_view name, std::string_view value);
    // A value that must have its form (RecordField); one without it is written empty.
    void AddChecked(const char* name, std::string_view value, RecordField::Form form);
    // Stores a copy of child under name, replacing a child of that name.
    void AddObject(const std::string& name, const CreatJson& child);

    // The inner text without braces: members in name order, "content" after them, then the
    // children.
    std::string GetMembersText() const;
    // "{" + GetMembersText() + "}", or the empty text when there is nothing to write.
    std::string ToString() const;

    bool HasMember(const std::string& name) const;
    bool Empty() const { return m_members.empty() && m_children.empty(); }

private:
    // A member's name and value texts in m_text.
    struct Member {
        uint64_t key = 0;  // the name's first eight bytes, the first the highest
        uint32_t name = 0;
        uint32_t nameSize = 0;
        uint32_t value = 0;
        uint32_t valueSize = 0;
    };
    // Writes the members and children after what `out` holds; false when there were none.
    bool AppendMembersTo(std::string& out) const;
    // Starts a member: its name goes into m_text, the caller appends the value text after it and
    // closes it with EndMember.
    void BeginMember(std::string_view name);
    void EndMember();
    std::string_view NameOf(const Member& m) const { return {m_text.data() + m.name, m.nameSize}; }
    std::string_view ValueOf(const Member& m) const { return {m_text.data() + m.value, m.valueSize}; }
    // The text and member room of the last record given up on this thread, kept for the next.
    struct Room {
        std::string text;
        std::vector<Member> members;
    };
    static Room& SpareRoom();

    // The names and written values of all members, one after another: a record is built with one
    // growing text rather than an allocation per member.
    std::string m_text;
    // In the order added; written in name order, byte order of the UTF-8 names, which is the
    // UTF-16 order for the ASCII names the records use.
    std::vector<Member> m_members;
    std::map<std::string, std::shared_ptr<const CreatJson>> m_children;
};

// JSON string body of a text: backslash and double quote escaped, every line break (CR LF,
// CR, LF) turned into "<br/>", the other control characters written as \u escapes and bytes that
// are not UTF-8 as U+FFFD, so the record stays valid UTF-8 JSON.
std::string EscapeJsonText(const std::string& value);

// A raw JSON value from outside (server content, a stored quotation, an AI summary) for a page:
// "" when empty; when it is one strict JSON value (PageJson::Parse, after bad UTF-8 became
// U+FFFD), that value with its strings made safe (PageJson::SanitizeStrings); else (logged) the
// sanitised text as a JSON string, so a bad value never breaks the record around it.
std::string SafeRawJson(const std::string& value, const char* what);

}  // namespace Quillmead::Vostrel
