#pragma once
// Server message 8066: an answer of the intelligent assistant for one visitor. A standard reply
// (the "standardReply" element is 1) is written into the visitor's chat as AI messages; any
// other answer carries the visitor's question and related knowledge items, which become an
// entry of the visitor's recommendations (event 34 then tells the assistant pane).

#include <atomic>
#include <cstdint>
#include <string>

#include "model/FaqLoreManageItem.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class IAContent : public XvDownMessage {
public:
    IAContent() { tp = 8066; }

    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    // Builds the recommendation record from the element's children.
    void ParseContent(const Xml::XmlNode& element);

    int64_t GetServerTime() const { return tm; }

    std::string vid;
    std::string channelType;
    std::string chatMsgId;
    int standardReply = -1;  // 1 standard reply; -1 the element was absent
    FaqLoreManageItem recommendation;

    // The ids of items that bring none: one counter for the process.
    static std::atomic<int64_t> s_idCounter;
};

}  // namespace Quillmead::Vostrel
