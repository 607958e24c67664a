#include "session/DownloadFileBase.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/ISessionAgent.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

std::string SafeLocalFile(const std::string& folder, const std::string& name) {
    std::string path = FileUtil::JoinPath(folder, FileUtil::SafeFileNameComponent(name));
    if (!FileUtil::IsPathInside(folder, path)) {
        LOG_WARN("SafeLocalFile", "abnormal return: a picture name from the server leaves its folder");
        return "";
    }
    return path;
}

DownloadFileBase::DownloadFileBase(int32_t code, std::string url_, std::string localPath_)
    : taskCode(code), localPath(std::move(localPath_)), url(std::move(url_)) {}

DownloadFileBase::~DownloadFileBase() {
    finished->store(true);
}

std::string DownloadFileBase::BaseFolder() {
    return FileUtil::GetProgramDir();
}

void DownloadFileBase::ToStart() {
    if (DispatchStopping()) {
        delete this;  // the pool takes no more work; nobody else holds the task
        return;
    }
    // The queued step owns the task, so a step the stopping pool drops unrun frees it too.
    auto owned = std::make_shared<std::unique_ptr<DownloadFileBase>>(this);
    dispatch_async_background(
        [owned, done = finished] {
            bool handedOver = false;
            try {
                handedOver = (*owned)->DoTask();
            } catch (const std::exception& e) {
                LOG_ERROR("DownloadFileBase::ToStart", e.what());
            }
            done->store(true);
            if (handedOver) owned->release();  // the notice's receiver has it now
        },
        StringUtil::Format("%s Line %d %s", "FileHttpHelper", __LINE__, "DownloadFileBase::ToStart"));
}

bool DownloadFileBase::Download() {
    if (taskCode == kNone || localPath.empty() || url.empty()) return false;
    std::filesystem::path parent = std::filesystem::path(localPath).parent_path();
    if (!parent.empty()) FileUtil::EnsureDir(parent.string());
    Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
    // The hooks leave addresses of other hosts alone and the cookie goes only to the service.
    PrepareHttpRequest(request, true);
    // Every task here fetches a picture (channel, status, head and navigation icons).
    Net::DownloadOptions options;
    options.maxBytes = AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::Picture);
    success = request->DownloadFile(url, localPath, options);
    return success;
}

bool DownloadFileBase::DoTask() {
    Download();
    return false;
}

bool DownloadFileBase::SendNotice(std::function<void(Listener&)> poster, const char* method) {
    ISessionAgent* agent = GetSessionAgent();
    if (!agent) {
        LOG_WARN(method, "abnormal return: no business agent for the download notice");
        return false;
    }
    if (DispatchStopping() || !dispatch_get_main_window()) {
        LOG_WARN(method, "abnormal return: the user-interface thread takes no notice now");
        return false;
    }
    Listener* listener = &agent->GetListener();
    dispatch_main([listener, poster = std::move(poster)] { poster(*listener); },
                  StringUtil::Format("%s Line %d %s", "FileHttpHelper", __LINE__, method), false);
    return true;
}

}  // namespace Quillmead::Vostrel
