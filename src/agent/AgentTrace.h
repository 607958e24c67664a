#pragma once
// Trace lines of agent operations, for the agent's files and the windows that trace their
// calls into it.

#include <string>
#include <string_view>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

// Trace lines of agent operations: "IN(line=" on construction, "OUT(line=" with the result on
// Out() or destruction. The level is tested first, so a disabled trace costs one atomic read.
class AgentTrace {
public:
    // The level is read once: the lookups that trace run often.
    AgentTrace(const char* category, int line) : m_category(category), m_line(line), m_on(Enabled()) {
        if (m_on) VLOGER.TraceIn(m_category, line);
    }
    ~AgentTrace() {
        if (!m_done && m_on) VLOGER.TraceOut(m_category, m_line, "");
    }
    AgentTrace(const AgentTrace&) = delete;
    AgentTrace& operator=(const AgentTrace&) = delete;

    void Out(int line, std::string_view result = {}) {
        m_done = true;
        if (m_on) VLOGER.TraceOut(m_category, line, std::string(result));
    }
    void Out(int line, bool result) {
        Out(line, result ? std::string_view("true") : std::string_view("false"));
    }
    static bool Enabled() { return VLOGER.GetLevel() <= static_cast<int>(LogLevel::Trace); }

private:
    const char* m_category;
    int m_line;
    bool m_on;
    bool m_done = false;
};

}  // namespace Quillmead::Vostrel
