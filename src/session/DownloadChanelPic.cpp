#include "session/DownloadChanelPic.h"

#include <utility>

#include "Common/FileUtil.h"
#include "Common/Md5.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

DownloadChanelPic::DownloadChanelPic(std::string channelName_, std::string picUrl_, std::string picExt_,
                                     std::string channelKey_)
    : DownloadFileBase(kChanelPic, picUrl_, ""),
      channelName(std::move(channelName_)),
      picUrl(std::move(picUrl_)),
      channelKey(std::move(channelKey_)),
      picExt(std::move(picExt_)) {
    localPath = GetLocalPicPath(SessionContext::GetInstance().GetCompanyId(), channelKey, picExt);
}

std::string DownloadChanelPic::GetLocalPicPath(const std::string& companyId, const std::string& key,
                                               const std::string& ext) {
    return SafeLocalFile(FileUtil::JoinPath(BaseFolder(), "Data/Chat/img"),
                         companyId + "_" + key + GetMd5Hex(key) + "." + ext);
}

bool DownloadChanelPic::DoTask() {
    Download();
    return SendNotice([this](Listener& l) { l.OnDownloadChanelPicCompleted(this); },
                      "DownloadChanelPic::DoTask");
}

}  // namespace Quillmead::Vostrel
