#pragma once
// The login answer (message 808): outcome, operator identity, type, status and rights, the
// company switches, the call-center account, servers, time-outs and feature flags. Read by the
// login runner from the login reply and, when the service pushes it, from the message stream.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Loger.h"
#include "session/CompanyPageSwitches.h"
#include "session/FunctionControl.h"
#include "session/ISessionAgent.h"
#include "session/OperatorRights.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class LoginReceipt : public XvDownMessage {
public:
    static constexpr int kType = 808;
    static constexpr int kMinConnectTimeoutMs = 20000;

    explicit LoginReceipt(bool statusQuery = false);

    void ContinueRestore(const Xml::XmlNode& element) override;
    // Applies a pushed login answer to the logged-in operator and the agent.
    void ProcessMsg() override;

    // The switch record leaves the receipt (null once taken).
    std::unique_ptr<FunctionControl> TakeFunctionControl() { return std::move(functionControl); }

    int rtp = 0;
    int ptp = 0;
    int sta = 0;
    bool old = false;
    std::string impt;
    std::string text;
    std::string rm;
    std::string oid;
    std::string server;
    std::string role;
    std::string wosm;
    std::string wosi;
    std::string wosn;
    CompanyPageSwitches companyPages;
    std::string token;
    std::string helpUrl;
    std::string downloadUrl;  // percent-decoded
    std::string version;
    std::string appKey;
    std::string cmdDomains;
    bool processType = false;
    int connectTimeout = 20000;
    int requestTimeout = 30000;
    bool cats = false;
    OperatorRights rights;
    std::unique_ptr<FunctionControl> functionControl;
    bool acco = false;
    bool vers = false;
    AiFeatureFlags ai;
    bool accountChat = false;
    bool accountCall = false;
    bool accountWos = false;
    bool isAdmin = false;
    bool statusQuery;
    CC_LOGIN_INFO cc;
    // Keep the answer's tokens, keys and call-center fields masked in the log while it is held;
    // whoever keeps one of the values holds it as well.
    std::vector<SecretHold> secretHolds;

    // The server of a reply without "server": the built-in default unless the login settings
    // name another.
    static std::string DefaultServerUrl();

private:
    void HoldSecret(const std::string& value);
    // Steps of ContinueRestore: the call-center account; the server, rights, switches, addresses
    // and time-outs; the AI features.
    void ReadCallCenterAccount(const Xml::XmlNode& element);
    void ReadServerAndSwitches(const Xml::XmlNode& element);
    void ReadAiFeatures(const Xml::XmlNode& element);
};

}  // namespace Quillmead::Vostrel
