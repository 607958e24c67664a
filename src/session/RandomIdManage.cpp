#include "session/RandomIdManage.h"

#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"
#include "session/GetRandomID.h"
#include "session/SessionContext.h"
#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

CRandomIdMangage* CRandomIdMangage::GetInstance() {
    static CRandomIdMangage* instance = new CRandomIdMangage;  // used by pool threads until exit
    return instance;
}

CRandomIdMangage::CRandomIdMangage() : m_getRandomIdCmd(std::make_unique<GetRandomID>()) {}

bool CRandomIdMangage::IsUsable(const std::string& id) {
    return !id.empty() && id != "0" && id != "-1";
}

void CRandomIdMangage::GetRandomId(bool forceNew, const RequestSetup& setup, std::string& out) {
    if (!forceNew) {
        std::lock_guard<std::mutex> g(m_lock);
        if (IsUsable(m_randomId)) {
            out = m_randomId;
            return;
        }
    }
    bool fetched = false;
    for (int i = 0; i < kFetchAttempts && !fetched; ++i) fetched = Fetch(setup);
    if (!fetched) LOG_ERROR("CRandomIdMangage::GetRandomId failed ", "index 3");
    std::lock_guard<std::mutex> g(m_lock);
    out = IsUsable(m_randomId) ? m_randomId : std::string();
}

bool CRandomIdMangage::Fetch(const RequestSetup& setup) {
    SessionContext& ctx = SessionContext::GetInstance();
    std::string url = ctx.GetServerAddresses()->GetFastServerUrl() + m_getRandomIdCmd->GetRequestUrl() +
                      "&tm=" + std::to_string(XvUpMessage::TickCountMs());
    Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    if (setup) setup(request, true);
    HttpSettings http = ctx.GetHttpSettings();
    int64_t n = request->Get_MSG(url, http.readTimeMs, 5000, http.timerTimeMs);
    std::lock_guard<std::mutex> g(m_lock);
    m_randomId = n != 0 ? std::to_string(n) : std::string();
    return IsUsable(m_randomId);
}

void CRandomIdMangage::SetRandomId(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    m_randomId = id;
}

std::string CRandomIdMangage::PeekRandomId() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_randomId;
}

}  // namespace Quillmead::Vostrel
