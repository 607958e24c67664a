#include "CRM/CRMManager.h"

#include "CRM/ListCardCategory.h"
#include "CRM/ListChatSubject.h"
#include "CRM/UpdateChat.h"
#include "CRM/UpdateSmsInfo.h"

namespace Quillmead::Vostrel {

TCRMManager* TCRMManager::GetInstance() {
    static TCRMManager instance;
    return &instance;
}

void TCRMManager::ListCompanySubjects() {
    (new ListChatSubject("1"))->ToSend();
}

void TCRMManager::ListGroupSubjects() {
    (new ListChatSubject("2"))->ToSend();
}

void TCRMManager::ListCardCategories() {
    (new ListCardCategory())->ToSend();
}

void TCRMManager::SendUpdateChat(const std::string& cookieId, bool isIm, ChatDetail record,
                                 const std::string& visitorId) {
    auto* command = new UpdateChat();
    command->m_Action = isIm ? 6 : 5;
    command->m_Record = std::move(record);
    command->m_VisitorId = visitorId;
    command->m_CookieID = cookieId;
    command->ToSend();
}

void TCRMManager::SendUpdateSmsInfo(const std::string& smsId, const std::string& topic,
                                    const std::string& grade, const std::string& remark,
                                    const std::string& phoneNumber) {
    auto* command = new UpdateSmsInfo();
    command->m_SmsId = smsId;
    command->m_Topic = topic;
    command->m_Grade = grade;
    command->m_Remark = remark;
    command->m_PhoneNumber = phoneNumber;
    command->ToSend();
}

}  // namespace Quillmead::Vostrel
