#pragma once
// The contact-record manager's test seam; only tests include it.

#include "CRM/CRMManager.h"

namespace Quillmead::Vostrel {

struct CRMManagerTestAccess {
    // The documents, lists and events as at start (no listener left).
    static void Reset() {
        TCRMManager& crm = *TCRMManager::GetInstance();
        crm.m_CompanySubjectNames.clear();
        crm.m_CardCategories.clear();
        crm.m_CompanySubjectXml.clear();
        crm.m_GroupSubjectXml.clear();
        crm.OnSubjectListChanged.Clear();
        crm.OnGetContactDetailResult.Clear();
        crm.OnListChatDescByVIDResult.Clear();
        crm.OnGetChatDetailResult.Clear();
        crm.OnEvaluateChatDone.Clear();
    }
};

}  // namespace Quillmead::Vostrel
