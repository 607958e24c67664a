#pragma once
// The message payload of a chat item: its members in the chat-item record, a short display
// text, its type name, the JSON form a quoting message carries, and a content text.

#include <string>

#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

enum MsgItemKind : int {
    kMsgText = 0,
    kMsgImage = 1,
    kMsgFile = 2,
    kMsgLocation = 3,
    kMsgLink = 4,
    kMsgVideo = 5,
    kMsgVoice = 6,
    kMsgTextImage = 7,
    kMsgP4 = 8,
    kMsgJson = 9,
    kMsgApplet = 10,
    kMsgAISummary = 11,
};

class MsgItemBase {
public:
    MsgItemBase(int kind, std::string quoteData) : kind(kind), quoteData(std::move(quoteData)) {}
    MsgItemBase(const MsgItemBase&) = delete;
    MsgItemBase& operator=(const MsgItemBase&) = delete;

    // Writes the payload's members into the record, which writes the header around them.
    virtual void WriteRecord(ChatRecordWriter& record) const = 0;
    // One line of plain text (list cells, notices); escape it wherever it is shown as markup.
    virtual std::string GetShowText() = 0;
    virtual ~MsgItemBase() = default;
    virtual std::string GetTypeName() const = 0;
    // The quotation form: "chatMsgId", "msgType", "name" and "content".
    virtual std::string ToSendJson(const std::string& chatMsgId, const std::string& name) = 0;
    virtual std::string GetContentText() = 0;

    const int kind;
    bool anchor = false;
    std::string quoteData;  // JSON text of the quoted message, empty when none

protected:
    // "quoteData" (raw when set, else "") and "anchor" (raw true/false).
    void WriteQuoteData(ChatRecordWriter& record) const;
    void WriteAnchor(ChatRecordWriter& record) const;
    // A builder with "chatMsgId", "msgType" and "name" for ToSendJson.
    CreatJson SendJsonHead(const std::string& chatMsgId, const std::string& name) const;
    // The record's content object and the send text with its "content", each filled by `write`
    // (a payload's WriteContent, which takes either builder).
    template <class Write>
    static void WriteContentObject(ChatRecordWriter& record, Write&& write) {
        JsonMembersWriter c = record.BeginContentObject();
        write(c);
        record.EndContentObject();
    }
    template <class Write>
    std::string SendJsonWithContent(const std::string& chatMsgId, const std::string& name,
                                    Write&& write) const {
        CreatJson json = SendJsonHead(chatMsgId, name);
        CreatJson c;
        write(c);
        json.AddObject("content", c);
        return json.ToString();
    }
};

}  // namespace Quillmead::Vostrel
