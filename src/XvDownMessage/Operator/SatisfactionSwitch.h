#pragma once
// Server message 8130: the satisfaction-survey switch (on when "enable" is above 0; on when it
// is missing or no number).

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SatisfactionSwitch : public XvDownMessage {
public:
    SatisfactionSwitch() { tp = 8130; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    bool enable = true;
};

}  // namespace Quillmead::Vostrel
