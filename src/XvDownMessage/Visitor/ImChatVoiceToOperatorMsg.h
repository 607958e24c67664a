#pragma once
// Server message 8028: a voice recording from a channel visitor.

#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImChatVoiceToOperatorMsg : public ImChatMediaToOperatorMsg {
public:
    ImChatVoiceToOperatorMsg() { tp = 8028; }
    std::string url;          // percent-decoded, "&amp;" read as "&"
    std::string recognition;  // the recording's speech-recognition text
    int voiceTime = 0;
    std::string quoteData;  // decoded

protected:
    const char* ClassName() const override { return "ImChatVoiceToOperatorMsg"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
    bool EventWithoutChat() const override { return true; }
};

}  // namespace Quillmead::Vostrel
