#pragma once
// Server message 8104: the file server's address, put in front of every upload to it.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class FileServerAddrInfo : public XvDownMessage {
public:
    FileServerAddrInfo() { tp = 8104; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string cid;
    std::string fsu;
};

}  // namespace Quillmead::Vostrel
