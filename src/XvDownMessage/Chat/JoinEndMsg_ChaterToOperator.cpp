#include "XvDownMessage/Chat/JoinEndMsg_ChaterToOperator.h"

#include <boost/regex.hpp>

#include "Common/HtmlHelper.h"
#include "Common/RegexGuard.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(JOINEDMSG_CHATERTOOPERATOR, 854)

std::string JOINEDMSG_CHATERTOOPERATOR::RewritePictures(const std::string& text) {
    // Perl syntax: "." also matches line breaks, as the service's texts expect.
    static const boost::regex kPicture("<img.*?src=\"([^\"]*?)\".*?>");
    return GuardRegex(
        "JOINEDMSG_CHATERTOOPERATOR::RewritePictures",
        [&] {
            std::string out;
            auto last = text.cbegin();
            for (boost::sregex_iterator it(text.cbegin(), text.cend(), kPicture), end; it != end; ++it) {
                const boost::smatch& m = *it;
                out.append(last, m[0].first);
                const std::string address = m[1].str();
                if (HtmlHelper::IsPlainWebAddress(address))
                    out += "<img src='" + address + "' imgUrl='" + address +
                           "' width='160' border='0' style='cursor: pointer;' onload='ZERQ.loadImg(this);' "
                           "onclick='ZERQ.changeSize(this);'/>";
                else
                    out.append(m[0].first, m[0].second);
                last = m[0].second;
            }
            out.append(last, text.cend());
            return out;
        },
        text);
}

void JOINEDMSG_CHATERTOOPERATOR::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    content = element.Value();
}

void JOINEDMSG_CHATERTOOPERATOR::ProcessMsg() {
    static constexpr const char* kCat =
        "JOINEDMSG_CHATERTOOPERATOR::ProcessMsg XV_D_TYPE_JOINEDMSG_CHATERTOOPERATOR";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    v->awaitingReply = true;
    if (!VisitorMsg::InChat(*v, kCat)) return;
    SendInfo info;
    info.authorKind = ChatAuthor::Visitor;
    info.authorId = v->id;
    info.time = tm;
    info.status = SendStatus::Success;
    // The visitor's text is markup from outside: the chat model's sanitiser keeps the picture
    // and drops what could run.
    v->currentChat->AddTextItem(info, RewritePictures(content), "", "", "", "");
    ChatMsg::Notify(agent, 9, v->id, OpChatID{}, ChatMsg::Text("10157", "访客") + " " + v->GetDisplayName(),
                    content, v->GetNewMsgCount());
    ::Listener* listener = &agent.events->GetListener();
    const std::string id = v->id, text = content;
    DownMsg::Raise([listener, id, text] { listener->OnVisitorSendMsgToMe(id, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
