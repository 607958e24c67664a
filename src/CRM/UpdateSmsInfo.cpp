#include "CRM/UpdateSmsInfo.h"

#include <exception>

#include "CRM/CRMManager.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

UpdateSmsInfo::UpdateSmsInfo() {
    cmd = 3002;
}

void UpdateSmsInfo::Send() {
    const std::string url = "/OperatorServer?cmd=3002";
    Net::FormFields form;
    form["PhoneNumber"] = m_PhoneNumber;
    form["smsId"] = m_SmsId;
    form["topic"] = m_Topic;
    form["grade"] = m_Grade;
    form["remark"] = m_Remark;
    std::string answer;
    try {
        if (!m_Request->Post(FullAddress(url), form, answer)) answer.clear();
    } catch (const std::exception& e) {
        LOG_ERROR("UpdateSmsInfo::Send catch error", e.what());
        answer.clear();
    }
    m_Answer = answer;
    LOG_DEBUG("UpdateChat.Send", " ret=" + m_Answer.substr(0, 16) + " " + url);
}

void UpdateSmsInfo::DealResponse() {
    TCRMManager* manager = TCRMManager::GetInstance();
    manager->OnEvaluateChatDone(m_SmsId, m_Answer == "1");
}

}  // namespace Quillmead::Vostrel
