#pragma once
// The life cycle the agent's up-commands share: ToSend queues Execute on the command's pool
// ("serial", or "message_serial" when the message-queue flag is set); the worker's result goes
// back to the user-interface thread, where DealResponse runs, and the command is deleted there.
// A command whose task or reply is dropped (the program is stopping) is deleted where it is
// dropped, so none leaks and none is deleted twice.

#include <memory>
#include <string>

#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

class AgentCommand : public XvUpMessage {
    friend struct AgentCommandAccess;

public:
    void ToSend() override;

    // The class name, for position texts and log categories.
    virtual const char* ClassName() const = 0;

    // Hands the reply step with `ok` to the user-interface thread and gives the command up:
    // for commands whose transport does not run through Execute (uploads). `wait` runs it in
    // the sent (blocking) form.
    static void PostReply(std::unique_ptr<AgentCommand> command, bool ok, bool wait = false);

    // Runs the worker step and the reply step on the calling thread: the synchronous form the
    // benchmarks and the tests of the request texts use.
    bool RunNowForTest();

protected:
    // Worker thread: sends the request; the result goes to DealResponse. Exceptions are caught
    // and count as failure.
    virtual bool Execute() = 0;
    // User-interface thread.
    virtual void DealResponse(bool ok) {}

    std::string Position(const char* method) const;
    bool SafeExecute();
};

// "&name=" and the value encoded as a request-parameter value.
std::string Param(const char* name, const std::string& value);

}  // namespace Quillmead::Vostrel
