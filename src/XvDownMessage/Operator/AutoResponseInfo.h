#pragma once
// Server message 8091: the operator's own welcome and reply settings as the service holds
// them. When the service holds some, they overwrite the active [AutoAnswer] record; when it
// holds none, the client's settings are saved and sent up instead (only the [AutoAnswer]
// values, in a file of their own).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AutoResponseInfo : public XvDownMessage {
public:
    AutoResponseInfo() { tp = 8091; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string oid;
    bool isWel = false;
    std::string wel;
    bool isRes = false;
    std::string res;
    int resS = 0;
    int resC = 0;
    bool serverhassave = false;
};

}  // namespace Quillmead::Vostrel
