#pragma once
// The poll command (303): asks for the messages newer than the last one received.

#include <cstdint>

#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

inline constexpr int XV_U_TYPE_GETMSG = 303;

class GetMsg : public XvUpMessage {
public:
    explicit GetMsg(int64_t lastMsgTime);
    // "#####/OperatorServer?cmd=303&lastMsgTime=<n>"
    std::string GetRequestUrl() const override;
    int64_t GetLastMsgTime() const { return lastMsgTime; }

private:
    int64_t lastMsgTime;
};

}  // namespace Quillmead::Vostrel
