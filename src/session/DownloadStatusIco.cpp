#include "session/DownloadStatusIco.h"

#include "Common/FileUtil.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

DownloadStatusIco::DownloadStatusIco(StatusInfoList list) {
    taskCode = kStatusIco;
    for (const StatusInfo* info : list)
        if (info) items.push_back(*info);
}

std::string DownloadStatusIco::IconPath(const StatusInfo& info) {
    std::string ext = info.iconType.empty() ? std::string("png") : info.iconType;
    return SafeLocalFile(FileUtil::JoinPath(BaseFolder(), "ico"),
                         info.iconId + "_" + info.statusCode + "." + ext);
}

bool DownloadStatusIco::DoTask() {
    for (StatusInfo& info : items) {
        std::string path = IconPath(info);
        if (path.empty()) continue;
        info.localIconPath = path;
        localPath = path;
        url = info.iconPath;
        Download();
    }
    return SendNotice([this](Listener& l) { l.OnDownloadStatusIcoCompleted(this); },
                      "DownloadStatusIco::DoTask");
}

void DownloadStatusIco::ApplyResultsTo(const StatusInfoList& records) const {
    for (StatusInfo* record : records) {
        if (!record) continue;
        for (const StatusInfo& item : items) {
            if (item.iconId == record->iconId && item.statusCode == record->statusCode &&
                item.iconPath == record->iconPath) {
                record->localIconPath = item.localIconPath;
                break;
            }
        }
    }
}

}  // namespace Quillmead::Vostrel
