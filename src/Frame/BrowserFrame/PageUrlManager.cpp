/*
 * Turns a page type or a server-defined key into a full page address. The constructor fills a map
 * from type number to a small builder function, and GetPageUrl looks the type up, runs the builder
 * and appends the caller's tail. Builders hold no values of the session: they ask the four source
 * functions on each call, so a change of server, operator or switch shows in the next address.
 * ServerBase starts each address and already opens the query, which is why later parts begin with
 * "&".
 */
#include "Frame/BrowserFrame/PageUrlManager.h"

#include "Common/EncodingUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/Visitor.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

// The sources a manager starts with; the tests fill the ones they leave empty from them
// (tests/Frame/BrowserFrame/PageUrlManagerTestAccess.h).
namespace PageUrlManagerState {

// Each source looks up the agent faces when it is called, not when it is made, so the manager can
// be created before they exist. Without them the operator id and both switches come back empty.
TPageUrlManager::Sources DefaultSources() {
    TPageUrlManager::Sources s;
    s.server = [] { return TFastServerDetector::GetInstance()->GetFixedFastServerUrl(); };
    s.operatorId = [] {
        // With faces but nobody logged in the id is empty too, and an address then carries
        // "&Operator=" without a value.
        return CurrentAgentFaces() && CurrentAgentFaces().lookup->GetLoginOperator()
                   ? CurrentAgentFaces().lookup->GetLoginOperator()->id
                   : std::string();
    };
    s.pageSwitchA = [] {
        return CurrentAgentFaces() ? CurrentAgentFaces().settings->GetPageSwitchA() : std::string();
    };
    s.pageSwitchB = [] {
        return CurrentAgentFaces() ? CurrentAgentFaces().settings->GetPageSwitchB() : std::string();
    };
    return s;
}

}  // namespace PageUrlManagerState

namespace {

using PageUrlManagerState::DefaultSources;

std::string Enc(const std::string& value) {
    return EncodeHelper::Encode2URLParamValue(value);
}

}  // namespace

// Created at the first call and kept until the program ends. The builders hold its this pointer,
// so the object must stay where it is and not be copied.
TPageUrlManager& TPageUrlManager::Instance() {
    static TPageUrlManager instance;
    return instance;
}

TPageUrlManager::TPageUrlManager() : m_sources(DefaultSources()) {
    const std::pair<int, const char*> standard[] = {
        {0, "1007"},  {5, "1003"},  {8, "1008"},  {11, "1004"}, {13, "1011"}, {14, "1010"}, {17, "1001"},
        {18, "1002"}, {20, "1006"}, {21, "1009"}, {22, "1012"}, {23, "1051"}, {24, "1013"}, {25, "1018"},
        {26, "1015"}, {27, "1014"}, {31, "1016"}, {36, "1017"}, {37, "1021"}, {38, "1022"}, {39, "1025"},
        {40, "1030"}, {46, "1033"}, {47, "1035"}, {48, "1037"}, {49, "1040"}, {50, "1042"}, {51, "1043"},
        {52, "1047"}, {53, "1048"}, {54, "1046"}, {55, "1049"}, {56, "1052"}};
    // The key is copied into a string of its own because a lambda cannot capture a structured
    // binding before C++20, and the closure then owns its text.
    for (const auto& [type, key] : standard) {
        const std::string pageKey = key;
        m_builders[type] = [this, pageKey] { return StandardUrl(pageKey); };
    }
    // The switch is read when the address is built. Any value but "1", an empty one included,
    // selects 1029.
    m_builders[19] = [this] { return StandardUrl(m_sources.pageSwitchA() == "1" ? "1005" : "1029"); };
    // These three types share one command and differ only in the last value: type 28 ends in
    // "&type=1", type 30 in "&type=0".
    const std::pair<int, const char*> blacklist[] = {{28, "1"}, {29, "2"}, {30, "0"}};
    for (const auto& [type, kind] : blacklist) {
        const std::string k = kind;
        m_builders[type] = [this, k] {
            return ServerBase() + "&cmd=3049&Operator=" + OperatorId() + "&type=" + k;
        };
    }
    m_builders[32] = [this] {
        return ServerBase() + "&cmd=3050&Operator=" + OperatorId() +
               "&pageKey=2002&chatRecordOrigin=opClient";
    };
    m_builders[33] = [this] { return ServerBase() + "&cmd=3050&Operator=" + OperatorId() + "&pageKey=2001"; };
    m_builders[34] = [this] { return ServerBase() + "&cmd=3014"; };
    // The switch changes the command as well as the key: "1" gives cmd 3050 with key 2003,
    // anything else the standard cmd 3048 with key 1031.
    m_builders[35] = [this] {
        if (m_sources.pageSwitchB() == "1")
            return ServerBase() + "&cmd=3050&Operator=" + OperatorId() + "&pageKey=2003";
        return StandardUrl("1031");
    };
}

std::string TPageUrlManager::Server() const {
    return m_sources.server();
}

std::string TPageUrlManager::OperatorId() const {
    return m_sources.operatorId();
}

std::string TPageUrlManager::ServerBase() const {
    // For a server S this gives S/OperatorServer?loginServerUrl= followed by S encoded. The first
    // S stays unencoded because it is the address itself, the second is a query value.
    std::string base = Server() + "/OperatorServer";
    return base + "?loginServerUrl=" + EncodeHelper::URLEncode(Server());
}

std::string TPageUrlManager::StandardUrl(const std::string& pageKey) const {
    return ServerBase() + "&cmd=3048&Operator=" + OperatorId() + "&pageKey=" + pageKey;
}

// extra has to bring its own "&". With operator 7, type 5 and "&x=1" the address ends in
// "&cmd=3048&Operator=7&pageKey=1003&x=1". For an unknown type the result is empty and extra is
// dropped.
std::string TPageUrlManager::GetPageUrl(int pageType, const std::string& extra) const {
    auto it = m_builders.find(pageType);
    if (it == m_builders.end()) return std::string();
    return it->second() + extra;
}

// With a null visitor the record keeps what the caller put there, and the returned part is built
// from those values. Several fields, such as visitorID, cookieId, contactId and imAccount, are
// filled but left out of the returned part; the caller reads them from p.
std::string TPageUrlManager::GetVisitorParams(const Visitor* visitor, VisitorPageParams& p) const {
    if (visitor) {
        p.visitorID = visitor->GetRecognizedId();
        p.type = visitor->userType;
        p.mobileNo = visitor->mobileNo;
        p.page = visitor->page;
        p.loginName = visitor->loginName;
        p.msgId = visitor->msgId;
        p.enterUrl = visitor->enterUrl;
        p.userIp = visitor->ip;
        p.memo = visitor->memo;
        p.remark = visitor->remark;
        p.cookieId = visitor->cookieId;
        p.imType = visitor->channelType;
        p.contactId = visitor->contact.customerId;
        p.userId = visitor->userId;
        p.extraInfo = visitor->extraInfo;
        p.tim = visitor->tim;
        // The account is looked up only for these four channels; for another channel imAccount
        // keeps its earlier value.
        for (const char* im : {"qq", "wechat", "yichat", "sdkchat"}) {
            if (p.imType == im) {
                p.imAccount = visitor->GetImAccount(im);
                break;
            }
        }
    }
    const std::string part = "userId=" + p.userId + "&type=" + p.type + "&mobileNo=" + p.mobileNo +
                             "&page=" + p.page + "&loginName=" + p.loginName + "&msgId=" + p.msgId +
                             "&enterUrl=" + p.enterUrl + "&userIp=" + p.userIp + "&memo=" + p.memo +
                             "&remark=" + p.remark + "&extraInfo=" + p.extraInfo;
    return Enc(part);
}

std::string TPageUrlManager::GetDynamicPageUrl(const Visitor* visitor, const std::string& urlKey,
                                               const std::string& cmd, bool withVisitorParams) const {
    VisitorPageParams p;
    // Called even when the visitor values are not wanted, because it also fills p.cookieId, which
    // goes into every address built here.
    const std::string visitorPart = GetVisitorParams(visitor, p);
    p.operatorId = OperatorId();
    p.urlKey = urlKey;
    std::string url = ServerBase() + "&cmd=" + Enc(cmd) + "&Operator=" + p.operatorId +
                      "&cookieId=" + Enc(p.cookieId) + "&urlKey=" + Enc(p.urlKey);
    // visitorPart goes in as it is because it is already encoded. Encoding it again would turn a
    // %26 into %2526, and the receiver would decode it only halfway.
    if (withVisitorParams) {
        url += "&visitorID=" + Enc(p.visitorID) + "&imType=" + Enc(p.imType) +
               "&contactId=" + Enc(p.contactId) + "&userId=" + Enc(p.userId) + "&params=" + visitorPart;
    }
    return url;
}

}  // namespace Quillmead::Vostrel
