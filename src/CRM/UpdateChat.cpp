#include "CRM/UpdateChat.h"

#include <exception>

#include "CRM/CRMManager.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

UpdateChat::UpdateChat() {
    cmd = 335;
}

Net::FormFields UpdateChat::BuildForm() const {
    Net::FormFields form;
    form["action"] = std::to_string(m_Action);
    form["msgid"] = m_Record.msgid;
    if (m_Action == 6) {
        form["im"] = m_VisitorId;
        form["imType"] = m_CookieID;
    } else {
        form["cookieid"] = m_CookieID;
    }
    form["subject"] = m_Record.subject;
    form["comment"] = m_Record.comment;
    form["chatSummary"] = m_Record.chatSummary;
    form["grade"] = std::to_string(m_Record.grade);
    form["flag"] = m_Record.text6;
    form["chateremail"] = m_Record.chateremail;
    return form;
}

void UpdateChat::Send() {
    const std::string url = std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=335";
    const Net::FormFields form = BuildForm();
    std::string answer;
    bool ok = false;
    try {
        ok = m_Request->Post(FullAddress(url), form, answer);
    } catch (const std::exception& e) {
        LOG_ERROR("UpdateChat.Send1", e.what());
    }
    // Only a request that never reached the service is sent again: one that timed out after it
    // was sent may have been filed, and a second post would file the chat twice.
    if (!ok && m_Request->LastFailure() == Net::FailureKind::CouldNotConnect) {
        answer.clear();
        try {
            ApplySession();
            if (!m_Request->Post(FullAddress(url), form, answer)) answer.clear();
        } catch (const std::exception& e) {
            LOG_ERROR("UpdateChat.Send2", e.what());
        }
    } else if (!ok) {
        answer.clear();
    }
    m_Answer = answer;
    LOG_DEBUG("UpdateChat.Send", " ret=" + m_Answer.substr(0, 16) + " " + url);
}

void UpdateChat::DealResponse() {
    const bool ok = m_Answer == "1";
    const AgentFaces agent = CurrentAgentFaces();
    if (ok && agent) {
        Visitor* v = agent.lookup->GetVisitorByChatID(m_Record.msgid);
        if (v && v->msgId == m_Record.msgid) {
            v->evaluationKind = m_Record.subject;
            v->evaluationDialogue = m_Record.comment;
            v->chatValue = m_Record.grade;
        }
    }
    TCRMManager* manager = TCRMManager::GetInstance();
    manager->OnEvaluateChatDone(m_Record.msgid, ok);
}

}  // namespace Quillmead::Vostrel
