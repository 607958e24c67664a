#pragma once
// The contact-record command manager: business subjects, card categories, chat and contact
// details, with result slots the main window fills. Not built yet: each request logs once and
// sends nothing; the slots are never called.

#include <functional>
#include <string>
#include <vector>

#include "model/ChatDesc.h"
#include "model/ChatDetail.h"

namespace Quillmead::Vostrel {

// A contact record's details (not kept by anything yet).
struct ContactDetail {
    std::string contactId;
};

class TCRMManager {
public:
    static TCRMManager* GetInstance();

    void ListCompanySubjects();
    void ListGroupSubjects();
    void ListCardCategories();

    std::function<void(ChatDetail detail)> OnGetChatDetailResult;
    std::function<void(ContactDetail detail)> OnGetContactDetailResult;
    std::function<void(std::vector<ChatDesc> list, const std::string& visitorId)> OnListChatDescByVIDResult;

private:
    TCRMManager() = default;
};

}  // namespace Quillmead::Vostrel
