#pragma once
// Download of the operator's head shot to the path the starter chose (task 1003).

#include <string>

#include "session/DownloadFileBase.h"

namespace Quillmead::Vostrel {

class DownloadHeadShot : public DownloadFileBase {
public:
    DownloadHeadShot(std::string url, std::string localPath, std::string picType);
    const std::string& GetPicType() const { return picType; }

protected:
    bool DoTask() override;

private:
    std::string picType;
};

}  // namespace Quillmead::Vostrel
