#pragma once
// Server message 8019: sets or clears the monitor hint of a visitor, which the visitor list shows
// as a marker.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class MonitorHint : public XvDownMessage {
public:
    MonitorHint() { tp = 8019; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int enable = 0;
};

}  // namespace Quillmead::Vostrel
