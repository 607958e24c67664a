#pragma once
// Named timing probes: End logs the milliseconds since the Begin of the same name.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class CUnitTimeSlice {
public:
    static CUnitTimeSlice* GetInstance();
    void Begin(const std::string& name);
    // Logs "<name> <step> time cost:<ms>" and returns the milliseconds (-1 without a Begin).
    long long End(const std::string& name, const std::string& step);

private:
    std::mutex m_lock;
    std::map<std::string, std::chrono::steady_clock::time_point> m_starts;
};
