#include "CRM/CRMManager.h"

#include <mutex>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

void NotBuilt(std::once_flag& once, const char* name) {
    std::call_once(once, [name] { LOG_INFO("NotBuilt", std::string(name) + " not built yet"); });
}

std::once_flag g_companySubjects, g_groupSubjects, g_cardCategories;

}  // namespace

TCRMManager* TCRMManager::GetInstance() {
    static TCRMManager instance;
    return &instance;
}

void TCRMManager::ListCompanySubjects() {
    NotBuilt(g_companySubjects, "TCRMManager::ListCompanySubjects");
}

void TCRMManager::ListGroupSubjects() {
    NotBuilt(g_groupSubjects, "TCRMManager::ListGroupSubjects");
}

void TCRMManager::ListCardCategories() {
    NotBuilt(g_cardCategories, "TCRMManager::ListCardCategories");
}

}  // namespace Quillmead::Vostrel
