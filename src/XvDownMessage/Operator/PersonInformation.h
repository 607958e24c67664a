#pragma once
// Server message 807: a visitor's person record; read and kept with the message only.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class PersonInformation : public XvDownMessage {
public:
    PersonInformation() { tp = 807; }
    void ContinueRestore(const Xml::XmlNode& element) override;

    std::string id;
    std::string gid;
    std::string na;
    std::string gen;
    std::string ad;
    std::string ph;
    std::string em;
    std::string ip;
};

}  // namespace Quillmead::Vostrel
