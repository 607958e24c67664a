/*
 * Turns the visitor's answer to an offered file into one system line. The attributes are kept as
 * plain strings when read; processing finds the visitor by id and hands the line, stamped with the
 * message's time, to their current chat. An unknown visitor leaves only a warning.
 */
#include "XvDownMessage/Chat/ChaterRefuseFileMsg.h"

#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ChaterRefuseFileMsg, 604)

void ChaterRefuseFileMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    fna = element.ReadAttributeString("fna");
    act = element.ReadAttributeString("act");
}

void ChaterRefuseFileMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ChaterRefuseFileMsg::ProcessMsg");
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn("ChaterRefuseFileMsg::ProcessMsg XV_D_TYPE_CHATERREFUSEFILEMSG", "visitor is null");
        return;
    }
    // Only the exact text "0" counts as accepted; any other value, the empty string included,
    // gives the refusal wording.
    const std::string wording =
        act == "0" ? ChatMsg::Text("10041", "访客接收了文件:") : ChatMsg::Text("10042", "访客拒绝接收文件:");
    // For fna a.pdf the line is the wording followed by "a.pdf" in double quotes and a full stop.
    VisitorMsg::AddSystemLine(v->currentChat, wording + "\"" + fna + "\".", tm,
                              "ChaterRefuseFileMsg::ProcessMsg");
}

}  // namespace Quillmead::Vostrel
