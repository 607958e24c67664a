// The rights the windows ask the agent for (reception modes, call center, work orders), the
// per-visitor cache of unfinished evaluations, the work-order wait of a visitor's chats and the
// shortening of chat-subject paths. Rights are read on every call: a new login answer counts
// at once.

#include <string>
#include <vector>

#include "CRM/Subject.h"
#include "Common/StringUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel {

namespace {

// Company switches (FunctionControl numbers) and rights (OperatorRights numbers).
constexpr std::size_t kSwitchCallCenter = 49;  // "142_1"
constexpr std::size_t kSwitchWorkOrder = 27;   // "1029" / "1005"

}  // namespace

bool BusinessAgent::IsAdministrator() const {
    return LoginOperator && LoginOperator->type == OperatorType::Administrator;
}

bool BusinessAgent::CanUseCallCenter() const {
    return IsFunctionOn(kSwitchCallCenter) && CanReceiveCall();
}

bool BusinessAgent::CanReceiveOnline() const {
    if (IsAdministrator()) return true;
    if (!LoginOperator) return false;
    for (std::size_t right : kOnlineServiceRights)
        if (LoginOperator->rights.Has(right)) return true;
    return false;
}

bool BusinessAgent::CanReceiveCall() const {
    return IsAdministrator() || (LoginOperator && LoginOperator->rights.Has(kRightCallCenter));
}

bool BusinessAgent::CanReceiveOnlineAndCall() const {
    const bool online = CanReceiveOnline();
    const bool call = CanReceiveCall();
    return online && call;
}

bool BusinessAgent::HasWorkOrderRight() const {
    if (!IsFunctionOn(kSwitchWorkOrder)) return false;
    if (IsAdministrator()) return true;
    return LoginOperator &&
           LoginOperator->rights.Has(GetPageSwitchB() == "1" ? kRightWorkOrderB : kRightWorkOrder);
}

bool BusinessAgent::CanShowWorkOrder() const {
    return IsFunctionOn(kSwitchWorkOrder) &&
           (IsAdministrator() || (LoginOperator && LoginOperator->rights.Has(kRightWorkOrderPages)));
}

bool BusinessAgent::CanUseWorkOrderForChat() const {
    return (IsAdministrator() || (LoginOperator && LoginOperator->rights.Has(kRightWorkOrder))) &&
           IsFunctionOn(kSwitchWorkOrderWaiting) && IsFunctionOn(kSwitchWorkOrder);
}

bool BusinessAgent::HasChatWaitingForWorkOrder(Visitor* visitor) const {
    return IsVisitorInWorkOrderList(visitor);
}

void BusinessAgent::SetEvaCacheData(Visitor* visitor, const std::string& key,
                                    const EvaCacheDataInfo& values) {
    if (visitor) visitor->evaluationCache[key] = values;
}

bool BusinessAgent::GetEvaCacheData(Visitor* visitor, const std::string& key, EvaCacheDataInfo& out) const {
    if (!visitor) return false;
    auto it = visitor->evaluationCache.find(key);
    if (it == visitor->evaluationCache.end()) return false;
    out = it->second;
    return true;
}

std::string BusinessAgent::TrimSubjectPath(const std::string& path) const {
    int groupDirs = 0;
    if (Subjects && !Subjects->companyDirs.empty() && Subjects->companyDirs.front())
        for (const auto& dir : Subjects->companyDirs.front()->dirs)
            if (dir && dir->kind == 3) ++groupDirs;
    if (groupDirs != 1 || path.find('/') == std::string::npos) return path;
    // Only the second segment names the group; a later segment of the same text stays.
    std::vector<std::string> parts = StringUtil::Split(path, '/');
    if (parts.size() < 2 || parts[1] != SubjectRootName) return path;
    parts.erase(parts.begin() + 1);
    return StringUtil::Join(parts, "/");
}

}  // namespace Quillmead::Vostrel
