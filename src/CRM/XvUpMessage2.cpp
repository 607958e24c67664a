#include "CRM/XvUpMessage2.h"

#include <exception>
#include <memory>

#include "platform/net/HttpRequestFactory.h"
#include "platform/net/UrlText.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

// The reply step: posted to the user-interface thread, where the command is evaluated and
// freed. The shared holder frees it on every road, also when a stopping pool drops the task.
void ExecuteCommand(std::shared_ptr<XvUpMessage2> command) {
    if (!command) return;
    command->Send();
    dispatch_main([command = std::move(command)] { command->DealResponse(); }, VPOS, true);
}

}  // namespace

bool HasListData(const std::string& answer) {
    return !answer.empty() && answer != "0";
}

XvUpMessage2::XvUpMessage2() : m_Request(Net::HttpRequestFactory::CreateIndyHttpRequest(true, "")) {
    PrepareHttpRequest(m_Request, true);
}

XvUpMessage2::~XvUpMessage2() = default;

void XvUpMessage2::ToSend() {
    std::shared_ptr<XvUpMessage2> self(this);
    dispatch_async_serial([self]() mutable { ExecuteCommand(std::move(self)); }, VPOS);
}

void XvUpMessage2::ApplySession() {
    SessionContext& ctx = SessionContext::GetInstance();
    // A proxy that is switched off is never applied: an empty proxy server would break the request.
    ProxySettings proxy = ctx.GetProxySettings();
    if (proxy.type != 0) m_Request->SetProxy(proxy.server, proxy.port, proxy.user, proxy.password);
    m_Request->SetSessionId(ctx.GetSessionId());
}

void XvUpMessage2::GetAnswer(const std::string& path, const char* logCategory, const char* errorCategory) {
    std::string answer;
    try {
        ApplySession();
        if (!m_Request->Get(path, answer, nullptr, 0, 0)) answer.clear();
    } catch (const std::exception& e) {
        LOG_ERROR(errorCategory, e.what());
        answer.clear();
    }
    m_Answer = answer;
    LOG_DEBUG(logCategory, " ret=" + std::to_string(m_Answer.size()) + " bytes " + path);
}

}  // namespace Quillmead::Vostrel
