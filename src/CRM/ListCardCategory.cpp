#include "CRM/ListCardCategory.h"

#include <exception>

#include "CRM/CRMManager.h"
#include "Common/StringUtil.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ListContactCategoryResult, 837)

ListCardCategory::ListCardCategory() {
    cmd = 338;
}

void ListCardCategory::Send() {
    GetAnswer("/OperatorServer?cmd=338", "ListCardCategory.Send", "ListCardCategory::Send catch error");
}

void ListCardCategory::DealResponse() {
    ListContactCategoryResult result;
    if (HasListData(m_Answer)) result.Restore(m_Answer);
    result.Process();
}

void ListContactCategoryResult::ContinueRestore(const Xml::XmlNode& element) {
    try {
        for (const Xml::XmlNode& child : element.Elements()) {
            try {
                m_Categories.push_back(child.Value());
            } catch (const std::exception& e) {
                LOG_ERROR("ListContactCategoryResult:: TXmlNode* node2 = node->Containers[i]; catch error",
                          e.what());
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR("ListContactCategoryResult::ContinueRestore catch error", e.what());
    }
}

void ListContactCategoryResult::Process() {
    auto& list = TCRMManager::GetInstance()->m_CardCategories;
    list.clear();
    for (const std::string& text : m_Categories)
        if (!StringUtil::Trim(text).empty()) list.push_back(text);
}

}  // namespace Quillmead::Vostrel
