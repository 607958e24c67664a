#pragma once
// Server message 869: pictures to be shown for given times. The message names them; the
// pictures are downloaded on the background pool into the Cache folder of the program (by
// absolute path) and the downloaded ones then replace the agent's picture-notice list. A later
// message supersedes an earlier one whose downloads are still running.

#include <memory>
#include <string>
#include <vector>

#include "agent/AgentRecords.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ImgNotifyMsg : public XvDownMessage {
public:
    ImgNotifyMsg() { tp = 869; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // A picture name that may become a file name in the Cache folder: no separator, drive part
    // or "..".
    static bool IsPlainFileName(const std::string& name);
    // Downloads the pictures (calling thread) and returns those that arrived.
    static std::vector<std::unique_ptr<ImgNotifyItem>> Download(std::vector<ImgNotifyItem> pictures);

    std::string imgUrlBase;
    std::vector<ImgNotifyItem> pictures;  // to download, in document order
};

}  // namespace Quillmead::Vostrel
