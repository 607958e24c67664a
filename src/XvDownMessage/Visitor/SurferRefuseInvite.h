#pragma once
// Server message 826: the visitor refused the operator's invitation. An invited visitor (state
// 17) goes back to browsing; the main window is told in any case (event 38).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SurferRefuseInvite : public XvDownMessage {
public:
    SurferRefuseInvite() { tp = 826; }
    void ContinueRestore(const Xml::XmlNode& element) override { vid = element.ReadAttributeString("vid"); }
    void ProcessMsg() override;

    std::string vid;
};

}  // namespace Quillmead::Vostrel
