#pragma once
// The contact-record manager: creates and sends the commands of the contact-record channel
// (business subjects, card categories, chat and SMS records) and keeps what their answers
// deliver. User-interface thread only, so it needs no lock.

#include <string>
#include <vector>

#include "CRM/ContactDetail.h"
#include "model/ChatDesc.h"
#include "model/ChatDetail.h"
#include "runtime/EventList.h"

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

    // The manager's events: every window that listens subscribes and keeps the token (its
    // tokens leave with it), so one window never replaces or clears another's listener.
    EventList<> OnSubjectListChanged;
    EventList<ContactDetail> OnGetContactDetailResult;
    EventList<std::vector<ChatDesc>, const std::string&> OnListChatDescByVIDResult;
    EventList<ChatDetail> OnGetChatDetailResult;
    // A filing's reply: the chat (or SMS) id and whether the service took it.
    EventList<const std::string&, bool> OnEvaluateChatDone;

private:
    friend struct CRMManagerTestAccess;
    TCRMManager() = default;
};

}  // namespace Quillmead::Vostrel
