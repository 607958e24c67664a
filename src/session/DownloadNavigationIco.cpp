#include "session/DownloadNavigationIco.h"

#include <utility>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

DownloadNavigationIco::DownloadNavigationIco(DynamicButtonList buttons_) : buttons(std::move(buttons_)) {
    taskCode = kNavigationIco;
}

std::string DownloadNavigationIco::Folder() {
    return FileUtil::JoinPath(BaseFolder(), "ico/Navigation");
}

bool DownloadNavigationIco::DoTask() {
    const std::string folder = Folder();
    if (!FileUtil::EnsureDir(folder)) {
        LOG_ERROR("DownloadNavigationIco::DoTask", "CreateDir Error : " + folder);
        return false;
    }
    for (STRUCT_DYNAMIC_BUTTON& button : buttons) {
        if ((button.type != 0 && button.type != 3) || StringUtil::Trim(button.icon).empty()) continue;
        localPath = SafeLocalFile(folder, button.urlKey + button.ext);
        url = button.icon;
        if (Download() && FileUtil::FileExists(localPath)) button.iconFile = localPath;
        if (!button.iconCheck.empty()) {
            localPath = SafeLocalFile(folder, button.urlKey + "_select" + button.ext);
            url = button.iconCheck;
            if (Download() && FileUtil::FileExists(localPath)) button.iconCheckFile = localPath;
        }
    }
    return SendNotice([this](Listener& l) { l.OnDownloadNavigationIcoCompleted(this); },
                      "DownloadNavigationIco::DoTask");
}

}  // namespace Quillmead::Vostrel
