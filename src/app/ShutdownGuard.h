#pragma once
// The program's way out, whichever it takes (the end of the event loop, a failed sign-in, a
// signal, an exception leaving main): cancels every request under way, stops the probes,
// stops and joins the worker pools, and only then tears the business agent down, whose pool
// tasks may still have been running until the pools were joined.

#include <functional>
#include <memory>
#include <vector>

namespace Quillmead::Vostrel {

class BusinessAgent;

class ShutdownGuard {
public:
    // Takes the agent over and makes it the process's agent.
    explicit ShutdownGuard(std::unique_ptr<BusinessAgent> agent);
    ~ShutdownGuard();
    ShutdownGuard(const ShutdownGuard&) = delete;
    ShutdownGuard& operator=(const ShutdownGuard&) = delete;

    BusinessAgent* Agent() const { return m_agent.get(); }
    // A stop of the program's own threads (media downloads, loaders) that must end before the
    // pools and the agent go; run in the order added, after the requests were cancelled.
    void AddStopStep(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // Runs the way out once; later calls and the destructor do nothing more.
    void Stop();

private:
    std::unique_ptr<BusinessAgent> m_agent;
    std::vector<std::function<void()>> m_steps;
    bool m_stopped = false;
};

}  // namespace Quillmead::Vostrel
