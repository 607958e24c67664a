/*
 * Carries a visitor's message from its XML element into the current chat, then to the operator's
 * notice and the listener. Reading settles the body's HTML form once, so the chat item, the notice
 * and the listener all get the same text. Processing stops early for an unknown visitor or one who
 * is not in a chat.
 */
#include "XvDownMessage/Chat/ChaterToOperatorMsg.h"

#include "Common/HtmlHelper.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ChaterToOperatorMsg, 813)

namespace {
constexpr const char* kChaterToOperatorCat = "ChaterToOperatorMsg::ProcessMsg(";
}

std::string ChaterToOperatorMsg::Body(const Xml::XmlNode& element) {
    // Child elements decide the form: with at least one, the inner markup is taken as it is;
    // without any, the text is encoded, so a "<" in it stays a character once the body is treated
    // as HTML.
    if (element.ElementCount() > 0) {
        try {
            return DownMsg::InnerXml(element);
        } catch (const std::exception& e) {
            // A failure here costs only the text: the message is still processed, with an empty
            // body.
            AnswerLog::Error("ChaterToOperatorMsg node->WriteToString() catch error", e.what());
            return "";
        }
    }
    try {
        return HtmlHelper::HtmlEncode(element.Value());
    } catch (const std::exception& e) {
        AnswerLog::Error("ChaterToOperatorMsg HtmlHelper::HtmlEncode catch error", e.what());
        return "";
    }
}

void ChaterToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("fid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
    body = Body(element);
}

void ChaterToOperatorMsg::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kChaterToOperatorCat, agent);
    if (!v) return;
    // Set before the chat check, so a known visitor who is not in a chat is still marked as
    // waiting.
    v->awaitingReply = true;
    if (!VisitorMsg::InChat(*v, kChaterToOperatorCat)) return;
    SendInfo info;
    info.authorKind = ChatAuthor::Visitor;
    info.authorId = v->id;
    info.chatMsgId = chatMsgId;
    info.time = tm;
    info.status = SendStatus::Success;
    v->currentChat->AddTextItem(info, body, "", "", "", quoteData);
    v->currentChat->visitorMessageFlag = true;
    ChatMsg::Notify(agent, 9, v->id, OpChatID{}, ChatMsg::Text("10157", "访客") + " " + v->GetDisplayName(),
                    body, v->GetNewMsgCount());
    ::Listener* listener = &agent.events->GetListener();
    // Captured as copies, so the raised call needs neither this message nor the visitor to exist
    // when it runs.
    const std::string id = v->id, text = body;
    DownMsg::Raise([listener, id, text] { listener->OnVisitorSendMsgToMe(id, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
