#include "session/PostFile.h"

#include <limits>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"
#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

std::string UploadUrl(const XvUpMessage* owner, bool useFileServer) {
    SessionContext& ctx = SessionContext::GetInstance();
    std::string path = owner ? owner->GetRequestUrl() : std::string();
    if (useFileServer) return ctx.GetFileServerUrl() + path;
    return ctx.GetServerAddresses()->GetCurCmdDomain() +
           StringUtil::ReplaceAll(path, kCmdDomainPlaceholder, "");
}

bool PostFile(const XvUpMessage* owner, const std::string& localPath, std::string& answer,
              bool useFileServer) {
    if (!FileUtil::FileExists(localPath)) {
        LOG_ERROR("PostFile", StringUtil::Format("The file is not exist : %s ", localPath.c_str()));
        return false;
    }
    answer.clear();
    std::string url = UploadUrl(owner, useFileServer);
    Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    PrepareHttpRequest(request, true);
    return request->PostFile(url, localPath, answer);
}

bool PostFile(const XvUpMessage* owner, const std::string& localPath) {
    std::string answer;
    return PostFile(owner, localPath, answer, false);
}

int32_t PostFileEx(const XvUpMessage* owner, const std::string& localPath) {
    std::string answer;
    if (!PostFile(owner, localPath, answer, false)) return 0;
    int64_t value = 0;
    if (!StringUtil::TryStrToInt64(answer, value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        // An error page of a proxy or a server is no success.
        LOG_ERROR("PostFileEx: ", answer.substr(0, 200));
        return 0;
    }
    return static_cast<int32_t>(value);
}

}  // namespace Quillmead::Vostrel
