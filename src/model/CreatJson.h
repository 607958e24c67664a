#pragma once
// The JSON writers of the chat pages. CreatJson keeps ready-made JSON value texts and writes
// members in name order with "content" last (quotations, cards, content objects);
// ChatRecordWriter writes a chat-item record straight into the text of a chat's records, its
// members in the same order, fixed in the code. Both know the chat pages' font-span rule, and
// the text they write is exact to the character.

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

// The header fields of a chat-item record, seen where they are kept.
struct RecordHead {
    ChatAuthorKind authorKind = ChatAuthor::System;
    std::string_view authorId;
    std::string_view chatMsgId;
    int64_t time = 0;
    std::string_view authorName;
    int status = SendStatus::Sending;
    std::string_view nickNameSuffix;
    std::string_view errMsg;
    std::string_view msgType;
    bool fullDate = false;  // the date with the time, and "history" true
    bool recalled = false;  // recallName, recallTime and VChannelType are written
    std::string_view recallName;
    std::string_view recallTime;
    std::string_view vChannelType;
    std::string_view callDircType;
    bool massMessage = false;
    bool readed = false;
};

class CreatJson {
public:
    CreatJson();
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
    // Its steps: the members in name order into order (room for all of them); writing them
    // but "content" (returned) and noting whether the content keeps its font spans; the children.
    void SortByName(const Member** order) const;
    const Member* PutSortedMembers(std::string& out, const Member* const* order, bool& first,
                                   bool& keepSpans) const;
    void AppendChildren(std::string& out, bool& first) const;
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

// Writes members `"name" : value` into a text in the order they are given, comma-separated; the
// callers give them in name order, the order CreatJson writes. Values as CreatJson takes them.
class JsonMembersWriter {
public:
    explicit JsonMembersWriter(std::string& out) : m_out(out) {}
    void AddMember(std::string_view name, std::string_view value, bool raw = false);
    void AddPlainText(std::string_view name, std::string_view value);

private:
    std::string& m_out;
    bool m_first = true;
};

// A chat-item record written straight into the text that holds a chat's records: the header
// and the payload's members in their one fixed order (byte order of the names), "content" after
// them, then what follows the content (the item's finding). The payload writes its members in
// slot order; the header members between them are written as the payload's pass them. Values
// are escaped once, in place, by the rules of CreatJson's AddMember, AddPlainText and AddChecked.
class ChatRecordWriter {
public:
    // Every member a record can have but "content", in the order written.
    enum Slot : uint8_t {
        VChannelType,
        anchor,
        author,
        authorId,
        autoReplyType,
        callDircType,
        colour,
        dateTime,
        des,
        errMsg,
        history,
        id,
        massMessage,
        msgStatus,
        msgType,
        nickNameSuffix,
        operatorMe,
        position,
        quoteData,
        readed,
        recallName,
        recallTime,
        role,
        summaryStatus,
        text,
        type,
        kSlots,
    };

    // Writes the opening brace after what out holds; head's texts must outlive the writer,
    // and out is only the writer's until Finish.
    ChatRecordWriter(std::string& out, const RecordHead& head);
    ~ChatRecordWriter() { Sync(); }  // a record left unfinished ends where its writing stopped
    ChatRecordWriter(const ChatRecordWriter&) = delete;
    ChatRecordWriter& operator=(const ChatRecordWriter&) = delete;

    // A payload member; each slot after the one before.
    void Text(Slot slot, std::string_view value) { Member(slot, ValueKind::Text, value); }
    // A JSON text; an empty one is written as "".
    void Raw(Slot slot, std::string_view json) { Member(slot, ValueKind::Raw, json); }
    void PlainText(Slot slot, std::string_view value) { Member(slot, ValueKind::Plain, value); }
    void Checked(Slot slot, std::string_view value, RecordField::Form form) {
        Member(slot, ValueKind::Checked, value, form);
    }

    // "content" as a string (or, raw, a JSON text): after the members, with the chat pages'
    // font-span rule (spans with a font family lose their tags unless the record is a robot's,
    // an AI's or a mass message).
    void Content(std::string_view value, bool raw = false);
    // "content" as an object, whose members the returned writer takes (in name order) until
    // EndContentObject.
    JsonMembersWriter BeginContentObject();
    void EndContentObject();
    // `, "content" : ` before an array the payload then writes into Out().
    void BeginContentArray();
    std::string& Out() {
        Sync();
        return m_out;
    }

    // The header members not written yet, `tail` (a text that starts with a comma, or empty),
    // and the closing brace.
    void Finish(std::string_view tail = {});

private:
    // As AddMember (escaped or raw), AddPlainText and AddChecked take their values.
    enum class ValueKind : uint8_t { Text, Raw, Plain, Checked };
    void Member(Slot slot, ValueKind kind, std::string_view value,
                RecordField::Form form = RecordField::Form::Word);
    // Writes one member, header or payload, without moving past its slot.
    void Put(unsigned slot, ValueKind kind, std::string_view value,
             RecordField::Form form = RecordField::Form::Word);
    void HeadUpTo(unsigned slot);
    // The header member of a header slot, about the author or about the message.
    void PutAuthorHead(unsigned slot);
    void PutMessageHead(unsigned slot);
    // `,"name" : ` (no comma for the first member) and the value as a JSON string.
    void PutString(std::string_view prefix, std::string_view value);
    void PutRaw(std::string_view prefix, std::string_view json);

    // The record is written at m_pos into room made ahead in m_out (whose size is then the
    // room's end); the text helpers that append to m_out run after Sync, which cuts it to what
    // is written. Room(n): n bytes of room at the end of what is written.
    char* Room(size_t n) {
        if (!m_synced && m_out.size() - m_pos >= n) return m_out.data() + m_pos;
        return Grow(n);
    }
    char* Grow(size_t n);
    void Sync();
    size_t End() const { return m_synced ? m_out.size() : m_pos; }

    std::string& m_out;
    size_t m_pos = 0;
    bool m_synced = true;
    const RecordHead& m_head;
    unsigned m_next = 0;  // the first slot not passed yet
    bool m_first = true;
    bool m_keepSpans = false;
    bool m_byOperator = false;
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
