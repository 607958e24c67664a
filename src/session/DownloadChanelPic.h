#pragma once
// Download of the picture of a visitor channel into the chat picture cache (task 1001).

#include <string>

#include "session/DownloadFileBase.h"

namespace Quillmead::Vostrel {

class DownloadChanelPic : public DownloadFileBase {
public:
    // The local file is named from the company id, the channel key and the extension.
    DownloadChanelPic(std::string channelName, std::string picUrl, std::string picExt,
                      std::string channelKey);

    const std::string& GetChannelName() const { return channelName; }
    const std::string& GetChannelKey() const { return channelKey; }
    const std::string& GetPicExt() const { return picExt; }

    // Program folder + "Data/Chat/img/" + company + "_" + key + MD5(key) + "." + ext, with only
    // safe characters kept.
    static std::string GetLocalPicPath(const std::string& companyId, const std::string& key,
                                       const std::string& ext);

protected:
    bool DoTask() override;

private:
    std::string channelName;
    std::string picUrl;
    std::string channelKey;
    std::string picExt;
};

}  // namespace Quillmead::Vostrel
