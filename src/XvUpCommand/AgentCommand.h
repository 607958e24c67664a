#pragma once
// The life cycle the agent's up-commands share: ToSend queues Execute on the command's pool
// ("serial", or "message_serial" when the message-queue flag is set); the worker's result goes
// back to the user-interface thread, where DealResponse runs, and the command is deleted there.
// A command whose task or reply is dropped (the program is stopping) is deleted where it is
// dropped, so none leaks and none is deleted twice.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

protected:
    // Worker thread: sends the request; the result goes to DealResponse. Exceptions are caught
    // and count as failure.
    virtual bool Execute() = 0;
    // User-interface thread.
    virtual void DealResponse(bool ok) {}

    // Queues the worker step: on "serial" (or "message_serial" when the message-queue flag is
    // set) unless the command names another pool.
    virtual void Enqueue(Task task, const std::string& position) { QueueTask(std::move(task), position); }

    // From Execute, for long waits (picture uploads) that must not hold the pool's thread: the
    // worker step gives its thread up when Execute returns (its result is not used), and `start`
    // is called with a function that queues the worker step again on the command's pool, where
    // Execute runs anew. Whoever holds that function holds the command; dropping it frees it.
    void SuspendExecute(std::function<void(std::function<void()> resume)> start);
    // After a worker step that ran to its end (not suspended), on the worker thread.
    virtual void OnExecuted() {}

    std::string Position(const char* method) const;
    bool SafeExecute();
    // Reply steps: runs an event poster on the user-interface thread before going on, or posts
    // a call (a question or notice box) so that it runs after the reply step.
    void Raise(std::function<void()> poster) const;
    void PostCall(std::function<void()> call) const;

private:
    std::function<void(std::function<void()>)> m_suspend;
};

// A command whose worker step is one GET of its request text (true for a JSON "code" "200" or
// a non-zero number); its reply step is its own.
class GetCommand : public AgentCommand {
protected:
    bool Execute() override { return InternalGet(GetRequestUrl()); }
};

// A command whose worker step is one form POST of its request text (with the session id and
// the [General] time limits); the answer's number is kept, non-zero counts as success.
class FormCommand : public AgentCommand {
public:
    int64_t result = 0;

protected:
    virtual Net::FormFields Fields() const { return {}; }
    bool Execute() override {
        result = InternalPostForm(GetRequestUrl(), Fields());
        return result != 0;
    }
};

// A command queued on the general pool, beside the serial queue: the call-center requests do
// not wait behind chat commands. Its worker step is one GET whose answer text it keeps.
class AsyncAnswerCommand : public AgentCommand {
public:
    std::string answer;

protected:
    void Enqueue(Task task, const std::string& position) override;
    bool Execute() override { return InternalGet(GetRequestUrl(), answer); }
};

class RequestPath;

// "&name=" and the value encoded as a request-parameter value. It is written straight into the
// request text it is added to, without a text of its own; use it within the expression that
// builds the request text (it refers to its value).
class Param {
public:
    Param(std::string_view name, std::string_view value) : m_name(name), m_value(value) {}
    // Writes nothing unless `present`.
    Param(std::string_view name, std::string_view value, bool present)
        : m_name(name), m_value(value), m_present(present) {}
    void AppendTo(std::string& out) const;
    void AppendTo(RequestPath& out) const;
    operator std::string() const {
        std::string out;
        AppendTo(out);
        return out;
    }

private:
    void AppendEncodedTo(RequestPath& out) const;

    std::string_view m_name;
    std::string_view m_value;
    bool m_present = true;
};

// A request text being written: the path and its parameters go into room of its own (on the
// stack, sized for the requests of the operator's actions) and become a std::string once, at
// their final size. A longer text moves to a std::string of its own and goes on there.
class RequestPath {
public:
    RequestPath() = default;

    void Append(std::string_view text);
    RequestPath& operator+=(std::string_view text) {
        Append(text);
        return *this;
    }
    RequestPath& operator+=(const Param& p) {
        p.AppendTo(*this);
        return *this;
    }

    // Room for `n` more bytes at the end, to be written and then taken with Grow(n); null once
    // the text is kept as a std::string (it is moved there when the room runs out).
    char* Room(std::size_t n) {
        if (m_spilled) return nullptr;
        if (n <= sizeof m_text - m_size) return m_text + m_size;
        Spill(n);
        return nullptr;
    }
    void Grow(std::size_t n) { m_size += n; }
    std::string& Long() { return m_long; }  // where the text goes on once Room gave none

    std::string_view View() const {
        return m_spilled ? std::string_view(m_long) : std::string_view(m_text, m_size);
    }
    operator std::string() && { return m_spilled ? std::move(m_long) : Text(); }
    operator std::string() const& { return m_spilled ? m_long : Text(); }
    friend bool operator==(const RequestPath& a, std::string_view b) { return a.View() == b; }

private:
    std::string Text() const;
    void Spill(std::size_t more);

    char m_text[224];
    std::size_t m_size = 0;
    bool m_spilled = false;
    std::string m_long;
};
// These give back the text they were given: take the result into a std::string or a RequestPath
// within the expression (a reference bound to it would outlive the text).
inline RequestPath&& operator+(RequestPath&& left, const Param& p) {
    p.AppendTo(left);
    return std::move(left);
}
inline RequestPath&& operator+(RequestPath&& left, std::string_view right) {
    left.Append(right);
    return std::move(left);
}

inline std::string operator+(std::string&& left, const Param& p) {
    p.AppendTo(left);
    return std::move(left);
}
inline std::string operator+(const std::string& left, const Param& p) {
    std::string out = left;
    p.AppendTo(out);
    return out;
}
inline std::string operator+(const Param& a, const Param& b) {
    std::string out = a;
    b.AppendTo(out);
    return out;
}
inline std::string operator+(const Param& p, std::string_view right) {
    std::string out = p;
    out += right;
    return out;
}
inline std::string& operator+=(std::string& left, const Param& p) {
    p.AppendTo(left);
    return left;
}
// "1" or "0".
inline const char* Flag(bool on) {
    return on ? "1" : "0";
}
// The paths of the two command servlets, with the command code.
RequestPath CmdPath(int cmd);
RequestPath ManagerPath(int cmd);
// CmdPath behind the placeholder of the current command domain.
RequestPath DomainCmdPath(int cmd);

}  // namespace Quillmead::Vostrel
