#include "XvUpCommand/Knowledge/GetFaqFile.h"

namespace Quillmead::Vostrel {

GetFaqFile::GetFaqFile(std::string timeStamp_, int kind_) : timeStamp(std::move(timeStamp_)), kind(kind_) {
    cmd = 358;
}

std::string GetFaqFile::GetRequestUrl() const {
    return CmdPath(cmd) + Param("faqTimeStamp", timeStamp) + "&faqType=" + std::to_string(kind);
}

}  // namespace Quillmead::Vostrel
