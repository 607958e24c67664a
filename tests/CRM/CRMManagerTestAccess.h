#pragma once
// The contact-record manager's test seam; only tests include it.

#include "CRM/CRMManager.h"

namespace Quillmead::Vostrel {

struct CRMManagerTestAccess {
    // The documents, lists and slots as at start.
    static void Reset() {
        TCRMManager& crm = *TCRMManager::GetInstance();
        crm.m_CompanySubjectNames.clear();
        crm.m_CardCategories.clear();
        crm.m_CompanySubjectXml.clear();
        crm.m_GroupSubjectXml.clear();
        crm.OnSubjectListChanged = nullptr;
        crm.OnGetContactDetailResult = nullptr;
        crm.OnListChatDescByVIDResult = nullptr;
        crm.OnGetChatDetailResult = nullptr;
        crm.OnEvaluateChatDone = nullptr;
    }
};

}  // namespace Quillmead::Vostrel
