#pragma once
// Base of every up command: its code, its queue, and the transport operations that turn a
// request path into one HTTP exchange and read the answer. Each operation uses a request
// object of its own, so commands on different queues may run at the same time.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "platform/net/HttpRequest.h"
#include "runtime/ThreadPool.h"
#include "session/CommandBlocks.h"

namespace Quillmead::Vostrel {

class XvUpMessage {
public:
    XvUpMessage();
    virtual ~XvUpMessage() = default;
    XvUpMessage(const XvUpMessage&) = delete;
    XvUpMessage& operator=(const XvUpMessage&) = delete;

    // Commands come and go by the thousand: their blocks are reused (session/CommandBlocks.h).
    static void* operator new(std::size_t size) { return CommandBlocks::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { CommandBlocks::Give(block, size); }

    // The request path: "/OperatorServer?cmd=", the code and the parameters, with or without
    // the placeholder of the command domain in front. Empty in the base.
    virtual std::string GetRequestUrl() const;
    // Queues the command's task; nothing in the base.
    virtual void ToSend();

    int GetCmd() const { return cmd; }
    bool UsesMessageQueue() const { return useMessageQueue; }
    void SetUseMessageQueue(bool on) { useMessageQueue = on; }
    uint64_t GetCreateTick() const { return createTick; }

    // GET; true for a JSON answer whose "code" is "200", or for a non-zero decimal answer.
    bool InternalGet(const std::string& path);
    // GET; true when the answer's JSON "code" is "200". The answer text is handed back; an
    // empty answer leaves `answer` as it was, a failed exchange empties it.
    bool InternalGet(const std::string& path, std::string& answer);
    // GET; true for any answer but "" and "0", which leave `answer` as it was.
    bool InternalGetText(const std::string& path, std::string& answer);
    // GET with the [General] time-outs; the answer as a number, 0 on failure.
    int64_t Get_MSG(const std::string& path);
    // Form POST; the answer read as a decimal number, 0 on failure.
    int64_t InternalPost(const std::string& path, const Net::FormFields& fields);
    // Form POST of "msgContent" (URL-encoded text) and, when not empty, "quoteData";
    // codeText receives the answer's code; true when it is not 0.
    bool PostMsgContent(const std::string& path, const std::string& text, const std::string& quoteData,
                        std::string& codeText);
    // Form POST with the [General] time-outs; the answer's code, 0 on failure.
    int64_t InternalPostForm(const std::string& path, const Net::FormFields& fields);
    // POST of a stream; the answer text. Without a stream nothing is sent.
    std::string PostStream(const std::string& path, std::istream* stream, const std::string& contentType);

    // Milliseconds of a steady clock, the commands' tick count.
    static uint64_t TickCountMs();

protected:
    // Queues a task of the command on the serial pool, or on the message-serial pool when
    // useMessageQueue is set.
    void QueueTask(Task task, const std::string& position) const;
    // The fast-server address followed by the path.
    static std::string FullAddress(const std::string& path);
    // A new request object prepared with hooks and session.
    static Net::HttpRequestPtr NewRequest();

    bool useMessageQueue = false;
    int cmd = 0;
    uint64_t createTick = 0;

private:
    bool GetAnswer(const std::string& path, std::string& answer, std::string& address);
};

}  // namespace Quillmead::Vostrel
