#pragma once
// Message 851: the polling period the server asks for, in seconds.

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

inline constexpr int XV_D_TYPE_GETMSGPERIOD = 851;

class GetMsgPeriod : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    // Hands a period other than 0 to the running receiver.
    void ProcessMsg() override;
    int GetPeriod() const { return period; }

private:
    int period = 0;
};

}  // namespace Quillmead::Vostrel
