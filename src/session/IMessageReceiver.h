#pragma once
// The message receiver as the session code sees it (the session controller, the poll-period
// message, the AI request that feeds text into the parser). The receiver implements it.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Asks for the receiver's end; the loop stops at its next test.
    virtual void Terminate() = 0;
    virtual void SetReceivingFrequency(int seconds) = 0;
    virtual int GetReceivingFrequency() const = 0;
    // Poll position: the "tm" of the newest message received, -1 to start over.
    virtual void SetLastMsgTime(int64_t tm) = 0;
    virtual int64_t GetLastMsgTime() const = 0;
    // Parses a text of messages and queues them without moving the poll position.
    virtual void ParseToSendLiveMessage(const std::string& text) = 0;
};

}  // namespace Quillmead::Vostrel
