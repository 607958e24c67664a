#pragma once
// The chat rules that the chat-start records of web visitors (802) and of channel visitors (865)
// share: whose chat it is (the owner, the participants, the signed-in operator), attaching,
// replacing or updating the visitor's current chat, and the state code that follows from the
// ownership. User-interface thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "agent/AgentFaces.h"

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;
class VChatItems;
class Operator;

struct ChatStartRecord {
    std::string mid;                // chat id
    std::vector<std::string> poid;  // the other operators taking part
    std::string q;                  // opening text, a system line of the operator's chat
    int64_t tm = 0;                 // the message's time: the chat's begin time
    int64_t stm = 0;                // the chat's start time
};

class ChatStart {
public:
    // The checks every chat-start record makes first: a visitor id, the agent (whose server clock
    // takes the message's time) and the owner of `oid` (a placeholder for one not known yet).
    // False, with `noOwner` written as a warning (an information line when `quiet`), without an
    // owner.
    static bool Prepare(const std::string& vid, const std::string& oid, int64_t tm, const char* category,
                        const char* noOwner, bool quiet, AgentFaces& agent, Operator*& owner);

    // `owner` is the operator of the record's oid (a placeholder for one not known yet).
    ChatStart(const AgentFaces& agent, Visitor& visitor, Operator& owner, const ChatStartRecord& record);

    bool OwnerIsMe() const;
    // The signed-in operator's id is one of the participants (compared without letter case).
    bool MeInPoid() const;
    // True when the chat is the signed-in operator's now: owner or participant.
    bool MineNow() const { return OwnerIsMe() || MeInPoid(); }

    // The visitor's current chat for the record:
    // - none: a new chat; the operator's own gets its earlier chats' jump marks cleared, the
    //   history requested, the opening line and the second waiting flag;
    // - another chat id: the old chat is filed among the earlier chats, closed at the message's
    //   time, and a new one follows (the operator's own: opening line and waiting flag, no
    //   history, which the filed chat still shows);
    // - the same chat id: owner and participants are updated; a chat that stops being the
    //   operator's loses its items and unread count, one that becomes the operator's gets them
    //   afresh from the opening line and the history.
    // - none, and the latest earlier chat of that id was cut by the connection loss: that chat
    //   goes on with its items, as for the same chat id.
    // A new chat of another operator raises the chatting-with-others notice. True when the
    // chatting-with-me notice is due.
    bool AttachChat(const std::string& position);
    // 19 (own chat with participants) or 2, 18 (a participant), 14 (a monitored owner), else 3.
    int StateCode() const;
    // After the copy step: attaches the chat, queues the grid row and sets the state code, which
    // `beforeState` sees first. True when the chatting-with-me notice is due (or `mine` was set).
    bool Settle(bool mine, const std::string& position, const std::function<void(int state)>& beforeState);
    // The opening line on the current chat, when the record has one.
    void AddOpening();

private:
    VChatItems* NewChat();
    // The visitor's latest earlier chat of the record's chat id, when the connection loss filed
    // it there, becomes the current chat again with the record's owner and participants.
    bool TakeBackCutChat();
    void RequestHistory();
    // A chat that goes on after a change of owner: one that left the operator starts over with no
    // unread count, one that came to them starts over with its opening and history.
    void ApplyOwnerChange(VChatItems* chat, bool wasMine, bool mine);

    const AgentFaces m_agent;
    Visitor& m_visitor;
    Operator& m_owner;
    const ChatStartRecord& m_record;
};

}  // namespace Quillmead::Vostrel
