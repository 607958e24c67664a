#include "XvDownMessage/Knowledge/FaqFileMsg.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "model/CommonFunc.h"
#include "platform/xml/NativeXml.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(FaqFileMsg, 863)

namespace {

constexpr const char* kFaqFileCat = "FaqFileMsg::ProcessMsg";

// One download of a kind at a time; a download overtaken by a newer message of its kind is
// not installed.
struct KindOrder {
    std::mutex seqLock;
    std::map<int, uint64_t> latest;
};
KindOrder& Order() {
    static KindOrder order;
    return order;
}
std::mutex& KindLock(int kind) {
    static std::mutex locks[5];
    return locks[kind];
}

bool IsWebAddress(const std::string& url) {
    const std::string lower = StringUtil::LowerCase(url);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::optional<CacheKind> FaqFileMsg::CacheKindOf(int kind) {
    // By "ft": company FAQ, personal FAQ, bureau FAQ, FAQ materials, group FAQ.
    static constexpr CacheKind kCacheKinds[] = {CacheKind::Faq, CacheKind::PersonFaq, CacheKind::BureauFaq,
                                                CacheKind::FaqMaterial, CacheKind::GroupFaq};
    if (kind < 0 || kind >= static_cast<int>(std::size(kCacheKinds))) return std::nullopt;
    return kCacheKinds[kind];
}

void FaqFileMsg::ContinueRestore(const Xml::XmlNode& element) {
    cid = element.ReadAttributeString("cid");
    furl = element.ReadAttributeString("furl");
    std::string error;
    kindRead = Xml::StrToInt(element.ReadAttributeString("ft"), kind, &error);
    if (!kindRead) {
        kind = 0;
        AnswerLog::Error("FaqFileMsg::ContinueRestore XvDownMessage 55 StrToInt exception", error);
    }
}

std::string FaqFileMsg::GetCacheFilePath() const {
    const AgentFaces agent = CurrentAgentFaces();
    const std::optional<CacheKind> cacheKind = CacheKindOf(kind);
    if (!agent || !cacheKind) return "";
    return agent.knowledge->CacheFilePath(*cacheKind);
}

void FaqFileMsg::ProcessMsg() {
    // A message without a readable kind, or of a kind that names no list, would overwrite the
    // company list's cache or nothing sensible: it is dropped.
    if (!kindRead || !CacheKindOf(kind)) {
        AnswerLog::Warn(kFaqFileCat, "abnormal return:unknown list kind " + std::to_string(kind));
        return;
    }
    // Only the service's own servers over http(s) may fill the cache.
    if (!IsWebAddress(furl) || !SessionContext::GetInstance().IsServiceUrl(furl)) {
        AnswerLog::Warn(kFaqFileCat, "abnormal return:list file not on the service's servers");
        return;
    }
    localPath = GetCacheFilePath();
    if (localPath.empty()) return;
    uint64_t mine = 0;
    {
        std::lock_guard<std::mutex> g(Order().seqLock);
        mine = ++Order().latest[kind];
    }
    const int listKind = kind;
    const std::string url = furl, path = localPath;
    dispatch_async(
        [listKind, url, path, mine] {
            std::lock_guard<std::mutex> one(KindLock(listKind));
            {
                std::lock_guard<std::mutex> g(Order().seqLock);
                if (Order().latest[listKind] != mine) return;  // a newer file of the kind follows
            }
            const std::string part = path + ".download";
            bool ok = DownloadFile(url, part);
            if (ok) {
                Xml::NativeXml check;
                ok = check.LoadFromFile(part) && check.Root().FirstElement();
                if (!ok)
                    AnswerLog::Warn("FaqFileMsg::DownLoad", "list file does not read: " + check.LastError());
            }
            std::error_code ec;
            if (ok) {
                std::filesystem::rename(part, path, ec);
                ok = !ec;
            }
            if (!ok) std::filesystem::remove(part, ec);
            if (!ok) return;
            dispatch_main(
                [listKind] {
                    if (CurrentAgentFaces())
                        CurrentAgentFaces().knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(
                            *CacheKindOf(listKind));
                },
                "XvDownMessage/FaqFileMsg.cpp Line 1 task::DownLoad", true);
        },
        "XvDownMessage/FaqFileMsg.cpp Line 1 FaqFileMsg::ProcessMsg");
}

}  // namespace Quillmead::Vostrel
