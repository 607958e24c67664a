#include "runtime/UnitTimeSlice.h"

#include "runtime/Loger.h"

CUnitTimeSlice* CUnitTimeSlice::GetInstance() {
    static CUnitTimeSlice* instance = new CUnitTimeSlice;
    return instance;
}

void CUnitTimeSlice::Begin(const std::string& name) {
    std::lock_guard<std::mutex> g(m_lock);
    m_starts[name] = std::chrono::steady_clock::now();
}

long long CUnitTimeSlice::End(const std::string& name, const std::string& step) {
    long long ms;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_starts.find(name);
        if (it == m_starts.end()) return -1;
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                   it->second)
                 .count();
    }
    LOG_DEBUG("CUnitTimeSlice::End", name + " " + step + " time cost:" + std::to_string(ms));
    return ms;
}
