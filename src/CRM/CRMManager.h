#pragma once
// The contact-record manager: creates and sends the commands of the contact-record channel
// (business subjects, card categories, chat and SMS records) and keeps what their answers
// deliver. User-interface thread only, so it needs no lock.

#include <functional>
#include <string>
#include <vector>

#include "CRM/ContactDetail.h"
#include "model/ChatDesc.h"
#include "model/ChatDetail.h"

namespace Quillmead::Vostrel {

class TCRMManager {
public:
    static TCRMManager* GetInstance();

    // Business subjects: set type 1 (company) and 2 (groups); the answers become the documents
    // below, the cache files and MSG_ID_13.
    void ListCompanySubjects();
    void ListGroupSubjects();
    void ListCardCategories();
    // Files a chat record: action 6 for an instant-messaging chat, else 5. cookieId is the
    // visitor's cookie-id field (the IM type of an IM visitor).
    void SendUpdateChat(const std::string& cookieId, bool isIm, ChatDetail record,
                        const std::string& visitorId);
    void SendUpdateSmsInfo(const std::string& smsId, const std::string& topic, const std::string& grade,
                           const std::string& remark, const std::string& phoneNumber);

    std::vector<std::string> m_CompanySubjectNames;
    std::vector<std::string> m_CardCategories;
    std::string m_CompanySubjectXml;
    std::string m_GroupSubjectXml;

    // Slots; an empty one is skipped. Windows that fill one empty it when they go.
    std::function<void()> OnSubjectListChanged;
    std::function<void(ContactDetail detail)> OnGetContactDetailResult;
    std::function<void(std::vector<ChatDesc> list, const std::string& visitorId)> OnListChatDescByVIDResult;
    std::function<void(ChatDetail detail)> OnGetChatDetailResult;
    // A filing's reply: the chat (or SMS) id and whether the service took it.
    std::function<void(const std::string& recordId, bool ok)> OnEvaluateChatDone;

private:
    friend struct CRMManagerTestAccess;
    TCRMManager() = default;
};

}  // namespace Quillmead::Vostrel
