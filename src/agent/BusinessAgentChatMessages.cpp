// What the chat messages ask of the agent beyond its lookups: the invitation to take part in a
// colleague's chat, asked without a nested loop and answered when the operator has decided.

#include <memory>
#include <string>

#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentPrivate.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"

namespace Quillmead::Vostrel {

namespace {
std::string ChatText(const char* key, const char* fallback) {
    return AppLanguage::GetInstance()->GetText("String", key, fallback);
}
}  // namespace

void BusinessAgent::AskJoinInvitation(const std::string& vid, Operator* inviter) {
    static constexpr const char* kCat = "BusinessAgent::AskJoinInvitation";
    AgentTrace trace(kCat, __LINE__);
    if (!inviter) {
        LOG_WARN(kCat, "abnormal return:op is null");
        return;
    }
    const std::string inviterId = inviter->id;
    if (!AskQuestion) {
        LOG_INFO(kCat, "no window to ask: the invitation to " + vid + " is refused");
        AnswerJoinInvitation(vid, inviterId, false);
        return;
    }
    const std::string question =
        Util::ParamString::FillParams(ChatText("10043", "是否接受(0)的邀请,加入协同对话?"), inviter->name);
    // Only ids travel with the question: the visitor and the colleague are looked up again when
    // the answer comes, since either may be gone by then, and so may the agent.
    std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
    AskQuestion(question, ChatText("10044", "Vostrel通知"), [this, alive, vid, inviterId](bool accepted) {
        if (*alive) AnswerJoinInvitation(vid, inviterId, accepted);
    });
}

void BusinessAgent::AnswerJoinInvitation(const std::string& vid, const std::string& inviterId,
                                         bool accepted) {
    AgentTrace trace("BusinessAgent::AnswerJoinInvitation", __LINE__);
    Visitor* v = VisitorMap.Find(vid);
    if (!v) {
        // Posted: the notice box never opens inside the step that answered.
        const std::string text =
            Util::ParamString::FillParams(ChatText("10045", "访客(0)已经离线,本次操作已取消。"), vid);
        std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
        dispatch_main(
            [this, alive, text] {
                if (*alive) ShowNotice(text);
            },
            "BusinessAgent::AnswerJoinInvitation", true);
        return;
    }
    // The answer names the colleague even when the operator list no longer holds them.
    Operator absent(inviterId);
    Operator* inviter = GetOperatorByID(inviterId);
    ActionAcceptParticipate(v, inviter ? inviter : &absent, v->channelType, accepted ? 1 : 0);
    if (accepted) SetCurVisitor(v);
}

}  // namespace Quillmead::Vostrel
