#include "XvUpCommand/AgentCommand.h"

#include <charconv>
#include <cstring>
#include <exception>

#include "Common/EncodingUtil.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

namespace {

// The reply step: runs DealResponse on the user-interface thread; the last owner deletes the
// command when the task is done with (or dropped).
void DeliverReply(std::shared_ptr<AgentCommand> self, bool ok, bool wait, const std::string& position,
                  void (*deal)(AgentCommand&, bool)) {
    dispatch_main(
        [self = std::move(self), ok, deal]() mutable {
            deal(*self, ok);
            self.reset();
        },
        position, !wait);
}

}  // namespace

namespace {

// Copies a few bytes without a call: an append's copy goes through the C library's memcpy, whose
// dispatch costs more than copying the short names and ids of a request.
[[gnu::always_inline]] inline char* Put(char* to, std::string_view text) {
    const char* from = text.data();
    const size_t n = text.size();
    // Overlapping fixed-size copies, which the compiler writes as moves.
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + n - 2, from + n - 2, 2);
    } else if (n == 1) {
        *to = *from;
    }
    return to + n;
}

// "&name=value" written at `to`, its value kept as it is; the end.
[[gnu::always_inline]] inline char* PutPair(char* to, std::string_view name, std::string_view value) {
    *to = '&';
    to = Put(to + 1, name);
    *to = '=';
    return Put(to + 1, value);
}

}  // namespace

void Param::AppendTo(std::string& out) const {
    if (!m_present) return;
    // Most parameters are short and need no encoding (ids, numbers, channel names): "&name=value"
    // goes in one append.
    char whole[128];
    if (m_name.size() + m_value.size() + 2 <= sizeof whole &&
        EncodeHelper::URLParamValueKeptPrefix(m_value) == m_value.size()) {
        out.append(whole, static_cast<size_t>(PutPair(whole, m_name, m_value) - whole));
        return;
    }
    // "&name=" in one append: requests are made often and their names are short.
    char head[64];
    if (m_name.size() + 2 <= sizeof head) {
        head[0] = '&';
        Put(head + 1, m_name);
        head[m_name.size() + 1] = '=';
        out.append(head, m_name.size() + 2);
    } else {
        out += '&';
        out += m_name;
        out += '=';
    }
    EncodeHelper::AppendURLParamValue(out, m_value);
}

void Param::AppendTo(RequestPath& out) const {
    if (!m_present) return;
    // A value that keeps every byte is written in place; one to encode goes the general way.
    if (EncodeHelper::URLParamValueKeptPrefix(m_value) == m_value.size()) {
        const size_t n = m_name.size() + m_value.size() + 2;
        if (char* at = out.Room(n)) {
            PutPair(at, m_name, m_value);
            out.Grow(n);
            return;
        }
    }
    AppendEncodedTo(out);
}

void Param::AppendEncodedTo(RequestPath& out) const {
    std::string piece;
    AppendTo(piece);
    out.Append(piece);
}

void RequestPath::Append(std::string_view text) {
    if (char* at = Room(text.size())) {
        Put(at, text);
        m_size += text.size();
    } else {
        m_long.append(text);
    }
}

std::string RequestPath::Text() const {
    return std::string(m_text, m_size);
}

void RequestPath::Spill(std::size_t more) {
    m_long.reserve(m_size + more + 64);
    m_long.assign(m_text, m_size);
    m_spilled = true;
}

namespace {
// The start of a request text: a fixed head and the code.
template <size_t N>
RequestPath Path(const char (&head)[N], int cmd) {
    RequestPath out;
    char* const start = out.Room(N - 1 + 11);
    if (!start) {  // a fresh text has room for any head of the program's: not reached
        out.Long().append(head, N - 1).append(std::to_string(cmd));
        return out;
    }
    std::memcpy(start, head, N - 1);
    out.Grow(static_cast<size_t>(std::to_chars(start + N - 1, start + N + 10, cmd).ptr - start));
    return out;
}

constexpr char kOperatorHead[] = "/OperatorServer?cmd=";
constexpr char kDomainOperatorHead[] = "#####/OperatorServer?cmd=";
constexpr std::string_view kPlaceholder = kCmdDomainPlaceholder;
static_assert(std::string_view(kDomainOperatorHead).substr(0, kPlaceholder.size()) == kPlaceholder &&
              std::string_view(kDomainOperatorHead).substr(kPlaceholder.size()) == kOperatorHead);
}  // namespace

RequestPath CmdPath(int cmd) {
    return Path(kOperatorHead, cmd);
}

RequestPath ManagerPath(int cmd) {
    return Path("/OperatorManagerServer?cmd=", cmd);
}

RequestPath DomainCmdPath(int cmd) {
    return Path(kDomainOperatorHead, cmd);
}

void AgentCommand::Raise(std::function<void()> poster) const {
    dispatch_main(std::move(poster), Position("DealResponse"), false);
}

void AgentCommand::PostCall(std::function<void()> call) const {
    dispatch_main(std::move(call), Position("DealResponse"), true);
}

void AsyncAnswerCommand::Enqueue(Task task, const std::string& position) {
    dispatch_async(std::move(task), position);
}

std::string AgentCommand::Position(const char* method) const {
    return std::string("XvUpCommand/") + ClassName() + ".cpp Line 1 " + ClassName() + "::" + method;
}

bool AgentCommand::SafeExecute() {
    try {
        return Execute();
    } catch (const std::exception& e) {
        LOG_ERROR(std::string(ClassName()) + "::execute", e.what());
    } catch (...) {
        LOG_ERROR(std::string(ClassName()) + "::execute", "unknown exception");
    }
    return false;
}

struct AgentCommandAccess {
    static void Deal(AgentCommand& c, bool ok) {
        try {
            c.DealResponse(ok);
        } catch (const std::exception& e) {
            LOG_ERROR(std::string(c.ClassName()) + "::DealResponse", e.what());
        }
    }
    static bool Execute(AgentCommand& c) { return c.SafeExecute(); }
    static std::function<void(std::function<void()>)> TakeSuspend(AgentCommand& c) {
        return std::move(c.m_suspend);
    }
    static void Executed(AgentCommand& c) { c.OnExecuted(); }
    static void Enqueue(AgentCommand& c, Task task, const std::string& position) {
        c.Enqueue(std::move(task), position);
    }

    // The worker step: Execute, then the reply; a suspended step queues itself again when resumed.
    static void Step(std::shared_ptr<AgentCommand> self, const std::string& position) {
        bool ok = Execute(*self);
        if (auto start = TakeSuspend(*self)) {
            start([self, position] {
                AgentCommand& c = *self;
                Enqueue(
                    c, [self, position]() mutable { Step(std::move(self), position); }, position);
            });
            return;
        }
        Executed(*self);
        DeliverReply(std::move(self), ok, false, position, &Deal);
    }
};

void AgentCommand::SuspendExecute(std::function<void(std::function<void()> resume)> start) {
    m_suspend = std::move(start);
}

void AgentCommand::ToSend() {
    const std::string position = Position("ToSend");
    std::shared_ptr<AgentCommand> self(this);
    Enqueue([self, position]() mutable { AgentCommandAccess::Step(std::move(self), position); }, position);
}

void AgentCommand::PostReply(std::unique_ptr<AgentCommand> command, bool ok, bool wait) {
    if (!command) return;
    const std::string position = command->Position("DealResponse");
    DeliverReply(std::shared_ptr<AgentCommand>(std::move(command)), ok, wait, position,
                 &AgentCommandAccess::Deal);
}

}  // namespace Quillmead::Vostrel
