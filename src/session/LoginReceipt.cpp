#include "session/LoginReceipt.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/ServerConfig.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/LoginFieldCipher.h"
#include "session/LoginSettings.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(LoginReceipt, 808)

namespace {

bool Holds(const std::vector<std::string>& list, const char* word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

void LoginReceipt::HoldSecret(const std::string& value) {
    if (!value.empty()) secretHolds.emplace_back(value);
}

LoginReceipt::LoginReceipt(bool statusQuery_)
    : functionControl(std::make_unique<FunctionControl>()), statusQuery(statusQuery_) {
    tp = kType;
    ClearOperatorRights(rights);
}

std::string LoginReceipt::DefaultServerUrl() {
    std::string url = LoginSettings::Get().defaultServerUrl;
    return url.empty() ? ServerConfig::DefaultServerUrl() : url;
}

void LoginReceipt::ContinueRestore(const Xml::XmlNode& element) {
    auto attr = [&element](const char* name) { return element.ReadAttributeString(name); };
    auto number = [&element](const char* name, int& out, const char* category) {
        std::string error;
        if (!element.TryReadAttributeInt(name, out, &error)) {
            out = 0;
            LOG_ERROR(category, error);
        }
    };

    try {
        text = element.Value();
    } catch (const std::exception& e) {
        LOG_ERROR("ValueUnicode  exception", e.what());
    }
    number("rtp", rtp, "XvDownMessage 24 StrToInt exception");
    vers = attr("vers") == "1";

    if (statusQuery) {
        std::vector<std::string> types = StringUtil::Split(attr("accountTypes"), ',');
        accountChat = Holds(types, "chat");
        accountWos = Holds(types, "wos");
        accountCall = Holds(types, "call");
        isAdmin = attr("isAdmin") == "1";
        return;
    }

    number("ptp", ptp, "XvDownMessage 25 StrToInt exception");
    number("sta", sta, "XvDownMessage 26 StrToInt exception");

    rm = attr("rm");
    HoldSecret(rm);
    oid = attr("oid");
    impt = attr("impt");
    token = attr("token");
    HoldSecret(token);
    helpUrl = attr("helpUrl");
    wosm = attr("wosm");
    wosi = attr("wosi");
    wosn = attr("wosn");
    companyPages.shoppingRecommend = attr("shopRecommend") == "1";
    companyPages.orderHistory = attr("orderHistory") == "1";
    if (wosm != "0") rights.Set(kRightWorkOrderPages);
    if (wosi != "0") rights.Set(kRightWorkOrderPages);

    old = attr("old") == "1";
    acco = attr("acco") == "1";

    ReadCallCenterAccount(element);
    if (ISessionAgent* agent = GetSessionAgent()) agent->SetCallCenterAccountIfEmpty(cc);

    ReadServerAndSwitches(element);

    role = attr("role");
    cats = attr("cats") == "1";

    ReadAiFeatures(element);
}

void LoginReceipt::ReadCallCenterAccount(const Xml::XmlNode& element) {
    auto attr = [&element](const char* name) { return element.ReadAttributeString(name); };
    // The call-center account is a credential as a whole: none of its fields reaches a log line.
    cc.ccNo = attr("ccNo");
    HoldSecret(cc.ccNo);
    cc.ccBindType = attr("ccBindType");
    if (cc.ccBindType.empty()) cc.ccBindType.assign(1, '3');  // "3": the default binding
    cc.ccTel = attr("ccTel");
    HoldSecret(cc.ccTel);
    const std::string encryptedPd = attr("ccPd");
    HoldSecret(encryptedPd);
    cc.ccPd = DecryptLoginField(encryptedPd);
    HoldSecret(cc.ccPd);
    cc.ccCid = attr("ccCid");
    HoldSecret(cc.ccCid);
    cc.ccStatus = attr("ccStatus");
    rights.Set(kRightCallSurvey, attr("ccSurvey") == "1");
}

void LoginReceipt::ReadServerAndSwitches(const Xml::XmlNode& element) {
    auto attr = [&element](const char* name) { return element.ReadAttributeString(name); };
    try {
        server = StringUtil::Trim(attr("server"));
        if (server.empty()) server = DefaultServerUrl();
    } catch (const std::exception& e) {
        LOG_ERROR("LoginReceipt::ContinueRestore", e.what());
        server = DefaultServerUrl();
    }

    ApplyOperatorRightsCodes(rights, StringUtil::SplitCommaText(attr("plg")));
    functionControl->ApplyCodes(StringUtil::Split(attr("fun"), ','), StringUtil::Split(attr("nav"), ','));

    downloadUrl = DecodeHelper::Decode2URLParamValue(attr("downloadUrl"));
    version = attr("version");
    cmdDomains = attr("cmdDomains");
    appKey = attr("appKey");
    HoldSecret(appKey);
    processType = attr("processType") == "1";

    std::string error;
    if (element.TryReadAttributeInt("connectTimeout", connectTimeout, &error)) {
        connectTimeout = std::max(connectTimeout, kMinConnectTimeoutMs);
        requestTimeout = connectTimeout + 10000;
    } else {
        connectTimeout = 20000;
        requestTimeout = 30000;
        LOG_ERROR("XvDownMessage connectTimeout StrToInt exception", error);
    }
}

void LoginReceipt::ReadAiFeatures(const Xml::XmlNode& element) {
    auto attr = [&element](const char* name) { return element.ReadAttributeString(name); };
    std::vector<std::string> features = StringUtil::Split(attr("newFeatures"), ',');
    ai.AIForm = Holds(features, "AIForm");
    ai.AIRobotSummary = Holds(features, "AIRobotSummary");
    ai.AIChatTransferSummary = Holds(features, "AIChatTransferSummary");
    ai.AIChatReview = Holds(features, "AIChatReview");
    ai.AIChatHistory = Holds(features, "AIChatHistory");
    ai.showAI = attr("showAI") == "1";
    ai.openAI = attr("openAI") == "1";
}

void LoginReceipt::ProcessMsg() {
    ISessionAgent* agent = GetSessionAgent();
    if (!agent) {
        LOG_WARN(VPOS, "abnormal return: no business agent");
        return;
    }
    Operator* op = agent->GetLoginOperator();
    if (op) {
        SessionContext::GetInstance().SetCurrentOperatorId(
            AdoptSignedInOperatorId(*op, oid, "LoginReceipt::ProcessMsg"));
        op->type = ptp == OperatorType::Administrator ? OperatorType::Administrator : OperatorType::Ordinary;
        op->rights = rights;
        op->role = role;
    }
    if (functionControl) agent->InstallFunctionControl(std::move(functionControl));
    if (FunctionControl* record = agent->GetFunctionControl()) {
        Listener* listener = &agent->GetListener();
        dispatch_main([listener, record] { listener->OnControlMainformFuctionByType(record); },
                      StringUtil::Format("%s Line %d %s", "XvDownMessage\\XvLoginReceipt", 1254,
                                         "LoginReceipt::ProcessMsg"),
                      false);
    }
    agent->SetLoginRid(rm);
    if (op) agent->ChangeOperatorStatus(op, sta);
}

}  // namespace Quillmead::Vostrel
