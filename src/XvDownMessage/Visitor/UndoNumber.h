#pragma once
// Server message 8020: the number of pending items, handed to a notice that does nothing yet.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class UndoNumber : public XvDownMessage {
public:
    UndoNumber() { tp = 8020; }
    void ContinueRestore(const Xml::XmlNode& element) override {
        count = element.ReadAttributeString("count");
    }
    void ProcessMsg() override;

    std::string count = "0";
};

}  // namespace Quillmead::Vostrel
