#include "XvUpCommand/Knowledge/EmotionMessage.h"

#include "runtime/Loger.h"
#include "session/RandomIdManage.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

bool EmotionMessage::SendWithRandomId(const char* logCategory, const std::string& logName) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::string id;
        CRandomIdMangage::GetInstance()->GetRandomId(
            attempt > 1, [](const Net::HttpRequestPtr& r, bool s) { PrepareHttpRequest(r, s); }, id);
        rid = id;
        if (id.empty()) {
            if (logCategory) LOG_INFO(std::string(logCategory) + logName, ",RandomId Is NULL");
            continue;
        }
        int64_t n = Get_MSG(GetRequestUrl());
        CRandomIdMangage::GetInstance()->SetRandomId(std::to_string(n));
        if (n != 0) return true;
    }
    return false;
}

}  // namespace Quillmead::Vostrel
