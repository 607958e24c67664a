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
#include "agent/CacheKind.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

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

using CachedListRaise = std::function<void(std::function<void()>, int line)>;

// Loads a fresh list of the kind's class; an unreadable file leaves an empty list whose
// version "-1" makes the next request ask for the whole list.
template <class List>
std::shared_ptr<List> LoadCachedListFile(std::shared_ptr<List> list, const std::string& path) {
    if (!list->LoadXmlFromFile(path)) list->SetVersion("-1");
    return list;
}

// Each kind's loader installs the list read from the file and tells its receivers.
void LoadFaq(BusinessAgent& agent, const std::string& path, const CachedListRaise& raise) {
    ::Listener* l = &agent.Listener;
    agent.FaqMsg.reset();
    agent.FaqMsg = LoadCachedListFile(std::make_shared<FAQ>(), path);
    FAQ* list = agent.FaqMsg.get();
    raise([l, list] { l->OnFaqInfoComing(list); }, __LINE__);
    raise([l] { l->OnMsg50(); }, __LINE__);
    // The settings window assigns the FAQ slots while it is open.
    if (agent.OnFaqInfoComing) agent.OnFaqInfoComing(list);
}

void LoadPersonFaq(BusinessAgent& agent, const std::string& path, const CachedListRaise& raise) {
    ::Listener* l = &agent.Listener;
    agent.PersonFaqMsg.reset();
    agent.PersonFaqMsg = LoadCachedListFile(std::make_shared<PersonFAQ>(), path);
    PersonFAQ* list = agent.PersonFaqMsg.get();
    raise([l, list] { l->OnPersonFaqInfoComing(list); }, __LINE__);
    raise([l] { l->OnMsg50(); }, __LINE__);
    if (agent.OnPersonFaqInfoComing) agent.OnPersonFaqInfoComing(list);
}

void LoadBureauFaq(BusinessAgent& agent, const std::string& path, const CachedListRaise& raise) {
    ::Listener* l = &agent.Listener;
    agent.BureauFaqMsg.reset();
    agent.BureauFaqMsg = LoadCachedListFile(std::make_shared<FAQ>(), path);
    FAQ* list = agent.BureauFaqMsg.get();
    raise([l, list] { l->OnMsg99(list); }, __LINE__);
    raise([l] { l->OnMsg50(); }, __LINE__);
}

void LoadGroupFaq(BusinessAgent& agent, const std::string& path, const CachedListRaise& raise) {
    ::Listener* l = &agent.Listener;
    agent.GroupFaqMsg.reset();
    agent.GroupFaqMsg = LoadCachedListFile(std::make_shared<GroupFAQ>(), path);
    GroupFAQ* list = agent.GroupFaqMsg.get();
    raise([l, list] { l->OnMsg98(list); }, __LINE__);
    raise([l] { l->OnMsg50(); }, __LINE__);
    if (agent.OnGroupFaqInfoComing) agent.OnGroupFaqInfoComing(list);
    if (agent.OnCommonReplyInfoComing) agent.OnCommonReplyInfoComing(list);
}

void LoadCannedUrl(BusinessAgent& agent, const std::string& path, const CachedListRaise& raise) {
    ::Listener* l = &agent.Listener;
    agent.CannedUrlMsg.reset();
    agent.CannedUrlMsg = LoadCachedListFile(std::make_shared<CannedUrl>(), path);
    raise([l] { l->OnMsg50(); }, __LINE__);
}

void LoadOperatorList(BusinessAgent& agent, const std::string& path, const CachedListRaise&) {
    agent.OperatorListMsg.reset();
    agent.OperatorListMsg = LoadCachedListFile(std::make_shared<OperatorInfoMsg>(), path);
    if (agent.OnOperatorListInfoComing) agent.OnOperatorListInfoComing(agent.OperatorListMsg.get());
}

void LoadFaqMaterial(BusinessAgent& agent, const std::string& path, const CachedListRaise&) {
    agent.FaqMaterialListMsg.reset();
    agent.FaqMaterialListMsg = LoadCachedListFile(std::make_shared<FaqMaterialMsg>(), path);
    if (agent.OnFaqMaterialInfoComing) agent.OnFaqMaterialInfoComing(agent.FaqMaterialListMsg.get());
}

// A cached list kind: its file, the version the agent keeps of it, the list it holds, whether
// a save writes that list, and its loader.
struct CachedListKind {
    CacheKind kind;
    const char* file;  // after the company id, or after "<operator id>-<company id>"
    bool perOperator;
    std::string AgentFields::*version;  // null: no version kept
    KnowledgeListMsg* (*held)(const BusinessAgent&);
    bool saved;
    void (*load)(BusinessAgent&, const std::string& path, const CachedListRaise& raise);
};

const CachedListKind kCachedListKinds[] = {
    {CacheKind::Faq, "faq.cache", false, &AgentFields::FaqVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.FaqMsg.get(); }, true, LoadFaq},
    {CacheKind::CannedUrl, "cannedUrl.cache", false, &AgentFields::CannedUrlVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.CannedUrlMsg.get(); }, true, LoadCannedUrl},
    {CacheKind::OperatorList, "OperatorList.cache", false, &AgentFields::OperatorListVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.OperatorListMsg.get(); }, true,
     LoadOperatorList},
    {CacheKind::PersonFaq, "PersonFAQ.cache", true, &AgentFields::PersonFaqVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.PersonFaqMsg.get(); }, true, LoadPersonFaq},
    {CacheKind::BureauFaq, "BureauFAQ.cache", true, nullptr,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.BureauFaqMsg.get(); }, false, LoadBureauFaq},
    {CacheKind::FaqMaterial, "FaqMaterial.cache", false, &AgentFields::FaqMaterialVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.FaqMaterialListMsg.get(); }, true,
     LoadFaqMaterial},
    {CacheKind::GroupFaq, "GroupFAQ.cache", true, &AgentFields::GroupFaqVersion,
     [](const BusinessAgent& a) -> KnowledgeListMsg* { return a.GroupFaqMsg.get(); }, false, LoadGroupFaq},
};

const CachedListKind* FindCachedListKind(CacheKind kind) {
    for (const CachedListKind& k : kCachedListKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// The file of a kind under the Cache folder (absolute); "" for a kind without a list. Ids come
// from the server: they are encoded so that only safe file-name characters reach the path and
// distinct ids never share a file ('-' joining the two ids never comes out of the encoding).
std::string CachePath(CacheKind kind, const std::string& companyId, const std::string& operatorId) {
    const CachedListKind* k = FindCachedListKind(kind);
    if (!k) return "";
    const std::string company = FileUtil::EncodeFileNameComponent(companyId, 80);
    const std::string owner =
        k->perOperator ? FileUtil::EncodeFileNameComponent(operatorId, 80) + "-" + company : company;
    const std::string dir = FileUtil::ProgramPath(DataPath::kCacheDir);
    FileUtil::EnsureDir(dir);
    return FileUtil::JoinPath(dir, owner + k->file);
}

}  // namespace

bool BusinessAgent::Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) {
    static constexpr const char* kCat = "BusinessAgent::Read_Cache_FaqUrlFavorOperatorDepartment";
    AgentTrace trace(kCat, __LINE__);
    const std::string operatorId = LoginOperator ? LoginOperator->id : std::string();
    const std::string path = CachePath(kind, CompanyID, operatorId);
    const CachedListKind* k = FindCachedListKind(kind);

    std::string* version = k && k->version ? &(this->*(k->version)) : nullptr;
    if (path.empty() || !FileUtil::FileExists(path)) {
        if (version) *version = "-1";
        LOG_WARN("Read_Cache_FaqUrlFavorOperatorDepartment", "abnormal return:file not exist");
        trace.Out(__LINE__, false);
        return false;
    }

    try {
        k->load(*this, path,
                [this](std::function<void()> poster, int line) { Raise(std::move(poster), line, kCat); });
        // The version is taken after the receivers ran; they may have replaced the list.
        if (const KnowledgeListMsg* list = k->held(*this); version && list) *version = list->GetVersion();
    } catch (const std::exception& e) {
        LOG_ERROR("BusinessAgent.Read_Cache_FaqUrlFavorOperatorDepartment", e.what());
        trace.Out(__LINE__, false);
        return false;
    }
    trace.Out(__LINE__, true);
    return true;
}

bool BusinessAgent::Save_Cache_FaqUrlFavorOperatorDepartment(CacheKind kind) {
    static constexpr const char* kCat = "BusinessAgent::Save_Cache_FaqUrlFavorOperatorDepartment";
    AgentTrace trace(kCat, __LINE__);
    const std::string operatorId = LoginOperator ? LoginOperator->id : std::string();
    const CachedListKind* k = FindCachedListKind(kind);
    const bool saved = k && k->saved;
    KnowledgeListMsg* list = saved ? k->held(*this) : nullptr;
    const std::string path = saved ? CachePath(kind, CompanyID, operatorId) : std::string();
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

std::string BusinessAgent::CacheFilePath(CacheKind kind) const {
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
    const std::string path =
        CachePath(CacheKind::OperatorList, CompanyID, LoginOperator ? LoginOperator->id : std::string());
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
            // A newer request that comes meanwhile waits here and writes after this one.
            std::lock_guard<std::mutex> w(state->cacheWriteLock);
            if (!current()) return;
            std::string text;
            if (!ListCacheText(*list, text) || !current()) return;
            if (!FileUtil::AtomicWriteFile(path, text))
                LOG_ERROR("BusinessAgent.Save_Cache_FaqUrlFavorOperatorDepartment", "cannot write " + path);
        },
        VPOS);
}

}  // namespace Quillmead::Vostrel
