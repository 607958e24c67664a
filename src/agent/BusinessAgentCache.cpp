// The knowledge and operator lists mirrored in the Cache folder: one XML list document per list,
// named from the company id and, for the per-operator lists, the operator id.

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

#include "Common/Constants.h"
#include "Common/FileUtil.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/FaqMaterialMsg.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "XvDownMessage/Operator/OperatorInfoMsg.h"
#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentPrivate.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// The file of a kind under the Cache folder (absolute); "" for a kind without a list. Ids come
// from the server: they are encoded so that only safe file-name characters reach the path and
// distinct ids never share a file ('-' joining the two ids never comes out of the encoding).
std::string CachePath(unsigned kind, const std::string& companyId, const std::string& operatorId) {
    const std::string company = FileUtil::EncodeFileNameComponent(companyId, 80);
    const std::string perOperator = FileUtil::EncodeFileNameComponent(operatorId, 80) + "-" + company;
    std::string name;
    switch (kind) {
        case 0:
            name = company + "faq.cache";
            break;
        case 1:
            name = company + "cannedUrl.cache";
            break;
        case 3:
            name = company + "OperatorList.cache";
            break;
        case 5:
            name = perOperator + "PersonFAQ.cache";
            break;
        case 6:
            name = perOperator + "BureauFAQ.cache";
            break;
        case 7:
            name = company + "FaqMaterial.cache";
            break;
        case 8:
            name = perOperator + "GroupFAQ.cache";
            break;
        default:
            return "";
    }
    const std::string dir = FileUtil::ProgramPath(DataPath::kCacheDir);
    FileUtil::EnsureDir(dir);
    return FileUtil::JoinPath(dir, name);
}

// The list's cache document; false (logged) when it does not read back as a document.
bool ListCacheText(const KnowledgeListMsg& list, std::string& text) {
    static constexpr const char* kCat = "BusinessAgent.Save_Cache_FaqUrlFavorOperatorDepartment";
    try {
        text = list.GetXmlText();
        if (list.XmlTextAlwaysReads()) return true;
        Xml::NativeXml check;
        if (!check.ReadFromString(text)) {
            LOG_ERROR(kCat, check.LastError());
            return false;
        }
        text = check.WriteToString();
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, e.what());
        return false;
    }
}

// The text must read back as a document before it replaces the old file, and it replaces it
// in one step: a failed write keeps the previous cache.
bool WriteListCache(const std::string& path, const KnowledgeListMsg& list) {
    std::string text;
    if (!ListCacheText(list, text)) return false;
    // A cache that a crash leaves unreadable is asked for again whole: no flush to the disk.
    const bool ok = FileUtil::AtomicWriteFile(path, text, false);
    if (!ok) LOG_ERROR("BusinessAgent.Save_Cache_FaqUrlFavorOperatorDepartment", "cannot write " + path);
    return ok;
}

}  // namespace

namespace {

// The version field of a cached list kind; null for a kind without one.
std::string* CachedListVersion(BusinessAgent& agent, unsigned kind) {
    std::string* version = nullptr;
    switch (kind) {
        case 0:
            version = &agent.FaqVersion;
            break;
        case 1:
            version = &agent.CannedUrlVersion;
            break;
        case 3:
            version = &agent.OperatorListVersion;
            break;
        case 5:
            version = &agent.PersonFaqVersion;
            break;
        case 7:
            version = &agent.FaqMaterialVersion;
            break;
        case 8:
            version = &agent.GroupFaqVersion;
            break;
        default:
            break;
    }
    return version;
}

using CachedListRaise = std::function<void(std::function<void()>, int line)>;

// Loads a fresh list of the kind's class; an unreadable file leaves an empty list whose
// version "-1" makes the next request ask for the whole list.
template <class List>
std::shared_ptr<List> LoadCachedListFile(std::shared_ptr<List> list, const std::string& path) {
    if (!list->LoadXmlFromFile(path)) list->SetVersion("-1");
    return list;
}

// The FAQ lists among the cached ones (kinds 0, 5, 6 and 8); false for another kind.
bool LoadCachedFaqList(BusinessAgent& agent, unsigned kind, const std::string& path,
                       const CachedListRaise& raise) {
    auto load = [&](auto list) { return LoadCachedListFile(std::move(list), path); };
    ::Listener* l = &agent.Listener;
    switch (kind) {
        case 0: {
            agent.FaqMsg.reset();
            agent.FaqMsg = load(std::make_shared<FAQ>());
            FAQ* list = agent.FaqMsg.get();
            raise([l, list] { l->OnFaqInfoComing(list); }, __LINE__);
            raise([l] { l->OnMsg50(); }, __LINE__);
            // The settings window assigns the FAQ slots while it is open.
            if (agent.OnFaqInfoComing) agent.OnFaqInfoComing(list);
            break;
        }
        case 5: {
            agent.PersonFaqMsg.reset();
            agent.PersonFaqMsg = load(std::make_shared<PersonFAQ>());
            PersonFAQ* list = agent.PersonFaqMsg.get();
            raise([l, list] { l->OnPersonFaqInfoComing(list); }, __LINE__);
            raise([l] { l->OnMsg50(); }, __LINE__);
            if (agent.OnPersonFaqInfoComing) agent.OnPersonFaqInfoComing(list);
            break;
        }
        case 6: {
            agent.BureauFaqMsg.reset();
            agent.BureauFaqMsg = load(std::make_shared<FAQ>());
            FAQ* list = agent.BureauFaqMsg.get();
            raise([l, list] { l->OnMsg99(list); }, __LINE__);
            raise([l] { l->OnMsg50(); }, __LINE__);
            break;
        }
        case 8: {
            agent.GroupFaqMsg.reset();
            agent.GroupFaqMsg = load(std::make_shared<GroupFAQ>());
            GroupFAQ* list = agent.GroupFaqMsg.get();
            raise([l, list] { l->OnMsg98(list); }, __LINE__);
            raise([l] { l->OnMsg50(); }, __LINE__);
            if (agent.OnGroupFaqInfoComing) agent.OnGroupFaqInfoComing(list);
            if (agent.OnCommonReplyInfoComing) agent.OnCommonReplyInfoComing(list);
            break;
        }
        default:
            return false;
    }
    return true;
}

// Loads the cached list of the kind from the file and tells its receivers.
void LoadCachedList(BusinessAgent& agent, unsigned kind, const std::string& path,
                    const CachedListRaise& raise) {
    if (LoadCachedFaqList(agent, kind, path, raise)) return;
    auto load = [&](auto list) { return LoadCachedListFile(std::move(list), path); };
    ::Listener* l = &agent.Listener;
    switch (kind) {
        case 1: {
            agent.CannedUrlMsg.reset();
            agent.CannedUrlMsg = load(std::make_shared<CannedUrl>());
            if (agent.OnCannedUrlInfoComing) agent.OnCannedUrlInfoComing(agent.CannedUrlMsg.get());
            raise([l] { l->OnMsg50(); }, __LINE__);
            break;
        }
        case 3: {
            agent.OperatorListMsg.reset();
            agent.OperatorListMsg = load(std::make_shared<OperatorInfoMsg>());
            if (agent.OnOperatorListInfoComing) agent.OnOperatorListInfoComing(agent.OperatorListMsg.get());
            break;
        }
        case 7: {
            agent.FaqMaterialListMsg.reset();
            agent.FaqMaterialListMsg = load(std::make_shared<FaqMaterialMsg>());
            if (agent.OnFaqMaterialInfoComing) agent.OnFaqMaterialInfoComing(agent.FaqMaterialListMsg.get());
            break;
        }
        default:
            break;
    }
}

// The version of the kind's list held now, taken after the receivers ran.
void KeepCachedListVersion(BusinessAgent& agent, unsigned kind) {
    switch (kind) {
        case 0:
            if (agent.FaqMsg) agent.FaqVersion = agent.FaqMsg->GetVersion();
            break;
        case 1:
            if (agent.CannedUrlMsg) agent.CannedUrlVersion = agent.CannedUrlMsg->GetVersion();
            break;
        case 3:
            if (agent.OperatorListMsg) agent.OperatorListVersion = agent.OperatorListMsg->GetVersion();
            break;
        case 5:
            if (agent.PersonFaqMsg) agent.PersonFaqVersion = agent.PersonFaqMsg->GetVersion();
            break;
        case 7:
            if (agent.FaqMaterialListMsg) agent.FaqMaterialVersion = agent.FaqMaterialListMsg->GetVersion();
            break;
        case 8:
            if (agent.GroupFaqMsg) agent.GroupFaqVersion = agent.GroupFaqMsg->GetVersion();
            break;
        default:
            break;
    }
}

}  // namespace

bool BusinessAgent::Read_Cache_FaqUrlFavorOperatorDepartment(unsigned kind) {
    static constexpr const char* kCat = "BusinessAgent::Read_Cache_FaqUrlFavorOperatorDepartment";
    AgentTrace trace(kCat, __LINE__);
    const std::string operatorId = LoginOperator ? LoginOperator->id : std::string();
    const std::string path = CachePath(kind, CompanyID, operatorId);

    std::string* version = CachedListVersion(*this, kind);
    if (path.empty() || !FileUtil::FileExists(path)) {
        if (version) *version = "-1";
        LOG_WARN("Read_Cache_FaqUrlFavorOperatorDepartment", "abnormal return:file not exist");
        trace.Out(__LINE__, false);
        return false;
    }

    try {
        LoadCachedList(*this, kind, path, [this](std::function<void()> poster, int line) {
            Raise(std::move(poster), line, kCat);
        });
        // The version is taken after the receivers ran; they may have replaced the list.
        KeepCachedListVersion(*this, kind);
    } catch (const std::exception& e) {
        LOG_ERROR("BusinessAgent.Read_Cache_FaqUrlFavorOperatorDepartment", e.what());
        trace.Out(__LINE__, false);
        return false;
    }
    trace.Out(__LINE__, true);
    return true;
}

bool BusinessAgent::Save_Cache_FaqUrlFavorOperatorDepartment(unsigned kind) {
    static constexpr const char* kCat = "BusinessAgent::Save_Cache_FaqUrlFavorOperatorDepartment";
    AgentTrace trace(kCat, __LINE__);
    const std::string operatorId = LoginOperator ? LoginOperator->id : std::string();
    KnowledgeListMsg* list = nullptr;
    switch (kind) {
        case 0:
            list = FaqMsg.get();
            break;
        case 1:
            list = CannedUrlMsg.get();
            break;
        case 3:
            list = OperatorListMsg.get();
            break;
        case 5:
            list = PersonFaqMsg.get();
            break;
        case 7:
            list = FaqMaterialListMsg.get();
            break;
        default:
            break;
    }
    const std::string path = (kind == 0 || kind == 1 || kind == 3 || kind == 5 || kind == 7)
                                 ? CachePath(kind, CompanyID, operatorId)
                                 : std::string();
    if (!list) {
        // Without a list of that kind its old file goes: it would describe a list we no longer hold.
        if (!path.empty() && FileUtil::FileExists(path)) std::remove(path.c_str());
        LOG_WARN("__CheckPointer", std::string("Function: ") + kCat + "\tLine: " + std::to_string(__LINE__));
        trace.Out(__LINE__, true);
        return true;
    }
    const bool ok = WriteListCache(path, *list);
    trace.Out(__LINE__, ok);
    return ok;
}

std::string BusinessAgent::CacheFilePath(unsigned kind) const {
    return CachePath(kind, CompanyID, LoginOperator ? LoginOperator->id : std::string());
}

void BusinessAgent::ActionRequestFaqFiles() {
    ActionGetFaqFile(FaqVersion, 0);
    ActionGetFaqFile(PersonFaqVersion, 1);
    ActionGetFaqFile("-1", 2);
    ActionGetFaqFile(FaqMaterialVersion, 3);
    if (IsFunctionOn(kSwitchGroupFaq)) ActionGetFaqFile(GroupFaqVersion, 4);
}

void BusinessAgent::SaveOperatorListCacheInBackground() {
    std::shared_ptr<const KnowledgeListMsg> list = OperatorListMsg;
    if (!list) return;
    const std::string path = CachePath(3, CompanyID, LoginOperator ? LoginOperator->id : std::string());
    std::shared_ptr<AgentTasks> tasks = m_private->m_tasks;
    uint64_t mine = 0;
    {
        std::lock_guard<std::mutex> g(tasks->cacheLock);
        mine = ++tasks->latestCacheWrite[path];
    }
    // The task holds only the shared task state, never the agent.
    AgentTasks* state = tasks.get();
    AgentTasks::RunInBackground(
        tasks,
        [state, list, path, mine] {
            const auto current = [&] {
                std::lock_guard<std::mutex> g(state->cacheLock);
                return state->latestCacheWrite[path] == mine;
            };
            if (!current()) return;
            std::string text;
            if (!ListCacheText(*list, text)) return;
            std::lock_guard<std::mutex> g(state->cacheLock);
            if (state->latestCacheWrite[path] != mine) return;
            if (!FileUtil::AtomicWriteFile(path, text))
                LOG_ERROR("BusinessAgent.Save_Cache_FaqUrlFavorOperatorDepartment", "cannot write " + path);
        },
        VPOS);
}

}  // namespace Quillmead::Vostrel
