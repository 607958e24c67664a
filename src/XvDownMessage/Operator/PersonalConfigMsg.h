#pragma once
// Server message 8263: the operator's personal AI settings (review switch and time, text
// correction), in force and in the options' edit copy (event 248). Only the configuration
// type "2029" carries them; a message of another type changes nothing.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class PersonalConfigMsg : public XvDownMessage {
public:
    PersonalConfigMsg() { tp = 829; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string configType;
    bool reviewEnable = false;
    int reviewTime = 0;
    bool textCorrectEnable = false;
};

}  // namespace Quillmead::Vostrel
