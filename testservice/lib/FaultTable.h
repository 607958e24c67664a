#pragma once
// The faults in force. The first rule that matches a request and has uses left is played.

#include <mutex>
#include <optional>
#include <vector>

#include "FaultRule.h"

namespace testservice {

class FaultTable {
public:
    void Add(const FaultRule& rule);
    void Clear();
    // Takes one use of the first matching rule.
    std::optional<FaultRule> Take(int cmd, const std::string& path);
    size_t Count() const;

private:
    mutable std::mutex m_lock;
    std::vector<FaultRule> m_rules;
};

}  // namespace testservice
