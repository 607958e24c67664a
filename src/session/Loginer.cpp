#include "session/Loginer.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <random>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/ServerConfig.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/ISessionAgent.h"
#include "session/Login.h"
#include "session/LoginReceipt.h"
#include "session/LoginSettings.h"
#include "session/Operator.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

// Whether the next attempt is the first login of the process; the tests set it again
// (tests/session/LoginerTestAccess.h).
namespace LoginerState {

std::atomic<bool> g_firstLogin{true};

}  // namespace LoginerState

namespace {

using LoginerState::g_firstLogin;

const char* kExecute = "Loginer.RunnerThread.Execute";

std::string NoAnswerText() {
    return LoginSettings::GetText("String", "10146", "登录超时,请检查您的网络连接并重试!");
}

std::string UnknownErrorText() {
    const char* fallback = "在登录时遇到了未知错误,请重试!";
    // Also used after an exception: it must not throw again.
    try {
        return LoginSettings::GetText("String", "10145", fallback);
    } catch (...) {
        return fallback;
    }
}

// What the log keeps of a login reply.
std::string ReplySummary(const std::string& answer, const LoginReceipt& receipt) {
    return std::to_string(answer.size()) + " bytes, rtp=" + std::to_string(receipt.rtp) +
           " oid=" + receipt.oid;
}

// Login addresses carry the hash code, token, verification code and client id.
std::string MaskedLoginUrl(const std::string& url) {
    return Net::MaskSecretsInUrl(url);
}

// The login reply's values into the login result (the switch record leaves the receipt).
void CopyReceipt(LoginReceipt& receipt, LoginDoneEventArgs& result) {
    result.success = receipt.rtp == 1;
    result.outdatedClient = receipt.old;
    result.isAdministrator = receipt.ptp == OperatorType::Administrator;
    result.message = receipt.text;
    result.operatorStatus = receipt.sta;
    result.impt = receipt.impt;
    result.rm = receipt.rm;
    result.operatorId = receipt.oid;
    result.server = receipt.server;
    result.rights = receipt.rights;
    result.functionControl = receipt.TakeFunctionControl();
    result.token = receipt.token;
    result.helpUrl = receipt.helpUrl;
    result.downloadUrl = receipt.downloadUrl;
    result.version = receipt.version;
    result.wosm = receipt.wosm;
    result.wosi = receipt.wosi;
    result.wosn = receipt.wosn;
    result.companyPages = receipt.companyPages;
    result.appKey = receipt.appKey;
    result.cmdDomains = receipt.cmdDomains;
    result.role = receipt.role;
    result.processType = receipt.processType;
    result.connectTimeout = receipt.connectTimeout;
    result.requestTimeout = receipt.requestTimeout;
    result.cats = receipt.cats;
    result.acco = receipt.acco;
    result.needVerifyCode = receipt.vers;
    result.accountChat = receipt.accountChat;
    result.accountWos = receipt.accountWos;
    result.accountCall = receipt.accountCall;
    result.accountAdmin = receipt.isAdmin;
    result.secretHolds = receipt.secretHolds;
}

}  // namespace

std::string GetLoginFlag() {
    static const std::string flag = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
        std::random_device rd;
        int n = std::uniform_int_distribution<int>(1, 999)(rd);
        return StringUtil::Format("LOGIN%s%03d", stamp, n);
    }();
    return flag;
}

// One attempt on its own thread.
struct Loginer::Runner {
    Loginer* owner;
    LoginAttempt args;
    std::shared_ptr<std::atomic<bool>> running;
    std::shared_ptr<Cancel> cancel;
    std::vector<std::string> triedServers;  // upper case

    // False once the Loginer is going away.
    bool Sleep(int ms) {
        std::unique_lock<std::mutex> g(cancel->lock);
        return !cancel->cv.wait_for(g, std::chrono::milliseconds(ms > 0 ? ms : 0),
                                    [this] { return cancel->cancelled.load(); });
    }
    bool Cancelled() const { return cancel->cancelled.load(); }

    // Sleeps one poll, then asks whether a server is chosen, at most the configured polls; the
    // first sleep is taken also when detection is done already, so that a re-login leaves its
    // pause plus one poll after the loss. Detection not done by then goes on in the background.
    void WaitForServerDetection() {
        TFastServerDetector* detector = TFastServerDetector::GetInstance();
        if (g_firstLogin.exchange(false) || !args.reLogin) detector->StartDetecting();
        const LoginSettingsValues settings = LoginSettings::Get();
        bool detected = false;
        for (int poll = 0; poll < settings.detectionPolls && !detected; ++poll) {
            if (!Sleep(settings.detectionPollMs)) return;
            detected = detector->IsDetected();
        }
        if (!detected && !Cancelled()) {
            LOG_INFO(kExecute, "server detection still runs; logging in at the first configured server");
            detector->UseConfiguredWhileDetecting();
        }
    }

    std::string LoginUrl(const std::string& server, const Vostrel::Login& login, bool statusQuery) {
        std::string url = server + login.GetRequestUrl() + "&loginFlag=" + GetLoginFlag();
        if (statusQuery) url += "&getStatus=1";
        return url;
    }

    void Execute() {
        std::unique_ptr<LoginDoneEventArgs> result;
        try {
            WaitForServerDetection();
            if (Cancelled()) return;
            if (!Sleep(args.pauseMs)) return;

            result = std::make_unique<LoginDoneEventArgs>();
            result->companyID = args.companyID;
            result->operatorAccount = args.operatorAccount;
            result->password = args.password;
            result->statusQuery = args.statusQuery;
            if (!args.password.empty()) LogSecrets::Register(args.password);

            Vostrel::Login login(args.companyID, args.operatorAccount, args.password, args.status, args.vcode,
                                 args.onir, args.token, args.reLogin, args.verKey, args.verCode);
            std::string url =
                LoginUrl(TFastServerDetector::GetInstance()->GetCurCmdDomain(), login, args.statusQuery);

            Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(false, "");
            if (!request) throw std::runtime_error("http NullPointerException");
            PrepareHttpRequest(request, false);
            request->SetCancelToken(cancel->token);
            LOG_DEBUG(kExecute, "BeginLogin");
            LOG_DEBUG(kExecute, "代理信息SetProxy:: proxyIP=" + args.proxyHost +
                                    "&port=" + std::to_string(args.proxyPort));
            LOG_INFO(kExecute, "Login url=" + MaskedLoginUrl(url));
            ConnectServer(*request, url, *result);
        } catch (const std::exception& e) {
            LOG_ERROR("Loginer.RunnerThread.Execute exception!", e.what());
            result = Failure(LoginDoneEventArgs::kNoAnswer, UnknownErrorText());
        } catch (...) {
            LOG_ERROR("Loginer.RunnerThread.Execute exception!", "unknown exception");
            result = Failure(LoginDoneEventArgs::kNoAnswer, UnknownErrorText());
        }
        running->store(false);
        if (Cancelled()) {
            // Stopped while it ran: its owner is going away and waits for no outcome.
            LOG_INFO(kExecute, "login attempt cancelled");
            return;
        }
        // Every attempt that got this far reports, also after an exception, so that the login
        // window and the session controller never wait for ever.
        try {
            owner->FireLoginDone(owner, std::move(result));
        } catch (const std::exception& e) {
            LOG_ERROR(kExecute, std::string("login-done handler failed: ") + e.what());
        }
    }

    std::unique_ptr<LoginDoneEventArgs> Failure(int code, const std::string& message) {
        auto r = std::make_unique<LoginDoneEventArgs>();
        r->companyID = args.companyID;
        r->operatorAccount = args.operatorAccount;
        r->password = args.password;
        r->statusQuery = args.statusQuery;
        r->result = code;
        r->message = message;
        return r;
    }

    // The reply's code: refused (0), logged in (1, the agent gets the service's time, key and
    // AI features) or sent to another server (2).
    void ApplyReplyCode(Net::HttpRequest& request, const LoginReceipt& receipt, const std::string& answer,
                        LoginDoneEventArgs& result) {
        switch (receipt.rtp) {
            case 0:
                result.hasToken = !receipt.token.empty();
                result.hasImpt = !receipt.impt.empty();
                result.result = LoginDoneEventArgs::kNotLoggedIn;
                result.refused = true;
                break;
            case 1: {
                SessionContext::GetInstance().InitServerTimestamp(receipt.GetTm());
                if (ISessionAgent* agent = GetSessionAgent()) {
                    agent->SetLoginServerTime(receipt.GetTm());
                    agent->SetApplicationKey(receipt.appKey);
                    agent->SetAiFeatures(receipt.ai);
                }
                result.result = LoginDoneEventArgs::kLoggedIn;
                LOG_DEBUG(kExecute, "Login ret=" + ReplySummary(answer, receipt));
                break;
            }
            case 2:
                Redirect(request, result);
                break;
            default:
                break;
        }
    }

    void ConnectServer(Net::HttpRequest& request, const std::string& url, LoginDoneEventArgs& result) {
        std::string answer;
        if (!request.GetText(url, answer)) {
            result.success = result.outdatedClient = result.isAdministrator = result.needVerifyCode = false;
            result.result = LoginDoneEventArgs::kNoAnswer;
            result.message = NoAnswerText();
            result.netFailure = request.LastFailure();
            LOG_DEBUG(kExecute, std::string("Login with an exception of timeout: ") +
                                    Net::FailureKindName(result.netFailure));
            return;
        }
        try {
            std::string sessionId;
            request.GetSessionId(sessionId);
            result.sessionId = sessionId;
            SessionContext::GetInstance().SetSessionId(sessionId);
            Net::HttpRequestFactory::NotifyUpdateSessionCookie(sessionId);

            LoginReceipt receipt(args.statusQuery);
            const bool read = ReadReceipt(answer, receipt, [this] { return Cancelled(); });
            if (Cancelled()) return;  // stopped while the answer was read: no verdict on it
            if (!read) {
                // A proxy's or load balancer's page, "service busy", an empty body: the service
                // refused nothing, so the caller treats it as a bad connection.
                result.success = result.outdatedClient = result.isAdministrator = result.needVerifyCode =
                    false;
                result.result = LoginDoneEventArgs::kNotLoggedIn;
                result.wrongAnswer = true;
                result.message = UnknownErrorText();
                return;
            }
            // The reply carries tokens, call-center credentials and personal texts: size and ids.
            LOG_INFO("LoginRecept", ReplySummary(answer, receipt));

            CopyReceipt(receipt, result);

            ApplyReplyCode(request, receipt, answer, result);
            LOG_DEBUG(kExecute, "Login ret=" + ReplySummary(answer, receipt));
        } catch (const std::exception& e) {
            LOG_ERROR("Loginer::RunnerThread::Execute", e.what());
            result.success = result.outdatedClient = result.isAdministrator = result.needVerifyCode = false;
            result.message = UnknownErrorText();
            result.result = LoginDoneEventArgs::kNotLoggedIn;
            LOG_ERROR(kExecute, "Parse the ret with an exception，ret:" + std::to_string(answer.size()) +
                                    " bytes " + e.what() + " " + MaskedLoginUrl(url));
        }
    }

    // False for an answer that is no login reply: no XML, no message 808, or no numeric rtp;
    // also once `stopped` said true during its repair.
    static bool ReadReceipt(const std::string& answer, LoginReceipt& receipt,
                            const XvDownMessage::StopCheck& stopped) {
        Xml::NativeXml doc;
        if (!XvDownMessage::ReadServerText(doc, answer, nullptr, stopped)) {
            if (stopped()) return false;
            LOG_ERROR("XvDownMessage::Restore",
                      "login reply is no XML document, " + std::to_string(answer.size()) + " bytes");
            return false;
        }
        Xml::XmlNode element = doc.Root() ? doc.Root().FirstElement() : Xml::XmlNode();
        int tp = 0, rtp = 0;
        if (!element || !element.TryReadAttributeInt("tp", tp, nullptr) || tp != LoginReceipt::kType ||
            !element.TryReadAttributeInt("rtp", rtp, nullptr)) {
            LOG_ERROR("XvDownMessage::Restore",
                      "login answer is no login reply, " + std::to_string(answer.size()) + " bytes");
            return false;
        }
        receipt.Restore(element);
        return true;
    }

    void Redirect(Net::HttpRequest& request, LoginDoneEventArgs& result) {
        const std::string server = result.server;
        const std::string key = StringUtil::UpperCase(server);
        for (const auto& tried : triedServers) {
            if (tried == key) {
                result.success = result.outdatedClient = result.isAdministrator = false;
                result.message = LoginSettings::FindText("51409", "登录超时，请检查您的网络连接并重试！");
                return;
            }
        }
        result.functionControl.reset();
        // The in-memory [Server] list starts with the server the service sent us to.
        SessionContext& ctx = SessionContext::GetInstance();
        std::vector<std::string> servers = ctx.GetConfiguredServers();
        if (servers.empty())
            servers.push_back(server);
        else
            servers.front() = server;
        ctx.SetConfiguredServers(servers);
        result.redirectedTo = server;  // the settings follow on the user-interface thread
        triedServers.push_back(key);
        TFastServerDetector::GetInstance()->SetFastServerUrl(server);
        LOG_DEBUG("Loginer.ConnectServer", "Relogin");
        Vostrel::Login login(args.companyID, args.operatorAccount, args.password, args.status, args.vcode,
                             args.onir, args.token, false, "", "");
        ConnectServer(request, LoginUrl(server, login, false), result);
    }
};

Loginer::~Loginer() {
    Stop();
}

void Loginer::Stop() {
    {
        std::lock_guard<std::mutex> g(m_cancel->lock);
        m_cancel->cancelled = true;
    }
    m_cancel->cv.notify_all();
    m_cancel->token->Cancel();
    TFastServerDetector::GetInstance()->WakeWaiters();
    m_threads.JoinFinished(true);
}

void Loginer::SetOnLoginDone(LoginDoneHandler handler) {
    std::lock_guard<std::mutex> g(m_lock);
    m_onLoginDone = std::move(handler);
}

Loginer::LoginDoneHandler Loginer::GetOnLoginDone() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_onLoginDone;
}

bool Loginer::Login(const LoginAttempt& attempt) {
    m_threads.JoinFinished(false);
    std::lock_guard<std::mutex> g(m_lock);
    if (m_cancel->cancelled) return false;
    if (m_running && m_running->load()) {
        LOG_INFO(VPOS, "a login attempt is running; this one is dropped");
        return false;
    }
    auto running = std::make_shared<std::atomic<bool>>(true);
    m_running = running;
    auto runner = std::make_shared<Runner>(Runner{this, attempt, running, m_cancel, {}});
    m_threads.Start([runner] {
        runner->Execute();
        runner->running->store(false);
    });
    return true;
}

void Loginer::ResetLoginThread() {
    std::lock_guard<std::mutex> g(m_lock);
    m_running.reset();
}

bool Loginer::IsRunning() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_running && m_running->load();
}

void Loginer::FireLoginDone(Loginer* sender, std::unique_ptr<LoginDoneEventArgs> result) {
    LoginDoneHandler handler = GetOnLoginDone();
    if (handler) handler(sender, std::move(result));
}

bool Loginer::WaitIdle(int timeoutMs) {
    return m_threads.WaitIdle(timeoutMs);
}

void ApplyLoginRedirect(const LoginDoneEventArgs& result) {
    if (result.redirectedTo.empty()) return;
    if (ServerConfig* config = AppConfig::GetServerConfig()) config->SetFirstServerUrl(result.redirectedTo);
}

}  // namespace Quillmead::Vostrel
