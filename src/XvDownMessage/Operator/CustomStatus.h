#pragma once
// Server message 8087: the statuses the company defined itself, handed to the main window in
// a payload that owns copies of them (event 78); it downloads their icons and offers them.

#include <vector>

#include "runtime/PayloadRecords.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CustomStatus : public XvDownMessage {
public:
    CustomStatus() { tp = 8087; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::vector<StatusInfo> statuses;  // document order
};

}  // namespace Quillmead::Vostrel
