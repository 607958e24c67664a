#pragma once
// Server message 722: an advertisement address and time; read, without effect.

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Advertisement : public XvDownMessage {
public:
    Advertisement() { tp = 722; }
    void ContinueRestore(const Xml::XmlNode& element) override;

    std::string url;
    int64_t ptm = 0;
};

}  // namespace Quillmead::Vostrel
