/*
 * Writes a step of remote assistance into the visitor's chat as a system line, with links to
 * accept or refuse where an answer is due. ProcessMsg finds a chatting visitor, lets LineFor
 * choose and fill the text, and adds a notice item if a line came out. LineFor changes nothing in
 * the message, so it can be called on its own once step, type and tm are set.
 */
#include "XvDownMessage/Chat/RemoteOperatingStep.h"

#include "Common/HtmlHelper.h"
#include "Common/HtmlSanitizer.h"
#include "Common/ParamString.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "model/CommonFunc.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RemoteOperatingStep, 8010)

namespace {
constexpr const char* kRemoteStepCat = "RemoteOperatingStep::ProcessMsg";
}

void RemoteOperatingStep::ContinueRestore(const Xml::XmlNode& element) {
    // The default -1 matches no step in LineFor, so it produces no line.
    step = DownMsg::Int(element, "step", -1, "RemoteOperatingStep 58 StrToInt exception");
    type = element.ReadAttributeString("type");
    vid = element.ReadAttributeString("vid");
}

std::string RemoteOperatingStep::LineFor(const std::string& name) const {
    // Both links of a line carry the message time as id and the step as target.
    const std::string id = std::to_string(tm);
    const std::string target = std::to_string(step);
    // Builds one line with two links. The command is the prefix plus Accept or Refuse, so step 11
    // gives @Pc@11Accept and @Pc@11Refuse.
    auto anchors = [&](const char* prefix, const char* key, const char* fallback) {
        const std::string accept =
            HtmlHelper::MakeAnchorHtml(HtmlSanitizer::EscapeText(ChatMsg::Text("10048", "接收")),
                                       std::string(prefix) + "Accept", id, target);
        const std::string refuse =
            HtmlHelper::MakeAnchorHtml(HtmlSanitizer::EscapeText(ChatMsg::Text("10049", "拒绝")),
                                       std::string(prefix) + "Refuse", id, target);
        // The template is escaped before it is filled; escaping the filled line would turn the
        // links into visible text. (0) takes the name, (1) the accept link and (2) the refuse
        // link.
        return Util::ParamString::FillParams(HtmlSanitizer::EscapeText(ChatMsg::Text(key, fallback)), name,
                                             accept, refuse, "");
    };
    if (step == 11)
        return anchors("@Pc@11", "10050", "访客(0)邀请您连接至其计算机进行远程协助,请选择(1)或(2)该邀请.");
    if (step != 12 && step != 22) return "";
    // Step 12 with type "0" gives the refusal, which has no links; step 12 with type "1" gives the
    // acceptance with both.
    if (type == "0")
        return Util::ParamString::FillParams(
            HtmlSanitizer::EscapeText(ChatMsg::Text("10052", "访客(0)拒绝了您的远程协助邀请.")), name);
    return anchors("@Pc@12|22", "10051",
                   "访客(0)接受了您的远程协助邀请,远程协助已就绪,请选择(1)或(2)建立远程协助.");
}

void RemoteOperatingStep::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::ChattingVisitor(vid, kRemoteStepCat, agent);
    if (!v) return;
    // The visitor's name is outside text: escaped before it goes into the client's own line.
    const std::string line = LineFor(HtmlSanitizer::EscapeText(v->GetDisplayName()));
    if (line.empty()) return;
    if (__CheckPointer(v->currentChat, kRemoteStepCat, std::to_string(__LINE__)))
        v->currentChat->AddNoticeItem(VisitorMsg::SystemLine(tm), line);
}

}  // namespace Quillmead::Vostrel
