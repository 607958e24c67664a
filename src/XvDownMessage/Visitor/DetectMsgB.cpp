#include "XvDownMessage/Visitor/DetectMsgB.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Common/config/AppConfig.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "platform/net/HttpRequest.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(DetectMsgB, 868)

namespace {
constexpr const char* kDetectCat = "DetectMsgB::ContinueRestore";
}

void DetectMsgB::ContinueRestore(const Xml::XmlNode& element) {
    url = element.ReadAttributeString("url");
    js = element.ReadAttributeString("js");
    st = DownMsg::Int(element, "st", 0, "XvDownMessage 68 StrToInt exception");
}

std::string DetectMsgB::Fetch(const std::string& js, int delayMs, const Proxy& proxy) {
    const std::string address = VisitorMsg::WebAddress(js);
    if (address.empty()) {
        AnswerLog::Warn(kDetectCat, "script address refused: not an http(s) address");
        return "";
    }
    // The wait ends early when the program stops, so that the pool is not held.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::clamp(delayMs, 0, kMaxDelayMs));
    while (std::chrono::steady_clock::now() < until) {
        if (DispatchStopping()) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Net::HttpRequest request(false);  // an outside address: no session cookie, no request hook
    request.SetTimeouts({kAttemptTimeoutMs, kAttemptTimeoutMs / 2, kAttemptTimeoutMs});
    // Credentials go with a user only.
    if (!proxy.server.empty())
        request.SetProxy(proxy.server, proxy.port, proxy.user,
                         proxy.user.empty() ? std::string() : proxy.password);
    std::string script;
    int status = 0;
    for (int attempt = 0; attempt < 2 && !DispatchStopping(); ++attempt) {
        std::string body;
        const bool ok = request.Get(address, body, &status);
        if (ok && status == 200)
            script = body;
        else if (status != 0)  // an answer that brought no script
            script.clear();
    }
    LOG_DEBUG("DetectMsgB:: JsCodeUrl gain from JsCode",
              "status=" + std::to_string(status) + ",JsCode length=" + std::to_string(script.size()));
    return script;
}

void DetectMsgB::ProcessMsg() {
    ProxyConfig* config = AppConfig::GetProxyConfig();
    Proxy proxy{config->Server, config->Port, config->User, config->Password};
    const std::string address = js;
    const int delay = st;
    dispatch_async_background([address, delay, proxy] { Fetch(address, delay, proxy); }, VPOS);
}

}  // namespace Quillmead::Vostrel
