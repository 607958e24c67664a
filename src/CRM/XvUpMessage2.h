#pragma once
// The command family of the contact records. A command owns one request object from its
// construction to its deletion, performs its exchange itself on the serial pool (Send), keeps
// the answer text and evaluates it on the user-interface thread (DealResponse); the channel
// deletes it afterwards. Results read from answers also arrive as server messages, so they
// apply themselves the same way from both roads (Process).

#include <string>

#include "platform/net/HttpRequest.h"
#include "session/XvDownMessage.h"
#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

class XvUpMessage2Base : public XvUpMessage {};

class XvUpMessage2 : public XvUpMessage2Base {
public:
    XvUpMessage2();
    ~XvUpMessage2() override;

    // Hands the command to the serial pool; from here on the channel owns it (the caller keeps
    // no pointer). A task dropped while the pools stop frees the command unsent.
    void ToSend() override;

    // Worker thread: builds the address and form, performs the request, stores the answer.
    virtual void Send() = 0;
    // User-interface thread: evaluates the answer.
    virtual void DealResponse() = 0;

    const std::string& Answer() const { return m_Answer; }
    Net::HttpRequest* Request() const { return m_Request.get(); }

protected:
    // The session id and, when one is switched on, the proxy, applied again before a request.
    void ApplySession();
    // The GET of the list commands: session, exchange, the answer kept ("" on failure), the
    // exchange logged without its session values.
    void GetAnswer(const std::string& path, const char* logCategory, const char* errorCategory);

    Net::HttpRequestPtr m_Request;
    std::string m_Answer;
};

class XvDownMessage2 : public XvDownMessage {
public:
    // Results apply the same way whether read from a command's answer or from the message stream.
    void ProcessMsg() override { Process(); }
    virtual void Process() = 0;
};

// True for an answer that carries data: neither empty nor "0".
bool HasListData(const std::string& answer);

}  // namespace Quillmead::Vostrel
