#include "session/DownloadHeadShot.h"

#include <utility>

#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

DownloadHeadShot::DownloadHeadShot(std::string url_, std::string localPath_, std::string picType_)
    : DownloadFileBase(kHeadShot, std::move(url_), std::move(localPath_)), picType(std::move(picType_)) {}

bool DownloadHeadShot::DoTask() {
    Download();
    return SendNotice([this](Listener& l) { l.OnDownloadHeadshotCompleted(this); },
                      "DownloadHeadShot::DoTask");
}

}  // namespace Quillmead::Vostrel
