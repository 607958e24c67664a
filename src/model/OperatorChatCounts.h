#pragma once
// The chat and call counts of operators from the service's counts reply (command 3116): a JSON
// object with "code" "200", "size" and the array "data" of {"operatorId", "chatCount",
// "callCount"}. Numbers and texts are both read through their text form.
//
// Apply keeps the ids of the last two accepted replies: an operator listed by the previous
// accepted reply and missing from this one falls back to 0 chats and 0 calls. A rejected reply
// (not JSON, "code" other than 200, "data" not an array) changes nothing, not even the ids kept,
// so the next accepted reply still resets whoever dropped out. Only min("size", entries) entries
// are read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Vostrel {

class Operator;

struct OperatorCountEntry {
    std::string operatorId;
    int chatCount = 0;
    int callCount = 0;
};

// The entries of an accepted reply; false (and an Error line) for a rejected one.
bool ParseOperatorCounts(std::string_view text, std::vector<OperatorCountEntry>& entries);

class OperatorChatCounts {
public:
    using Lookup = std::function<Operator*(const std::string& id)>;

    // True when the reply was accepted.
    bool Apply(std::string_view text, const Lookup& lookup);

    const std::vector<std::string>& PreviousIds() const { return m_prevIds; }
    const std::vector<std::string>& CurrentIds() const { return m_ids; }

private:
    void ClearDropped(const Lookup& lookup);

    std::vector<std::string> m_prevIds;
    std::vector<std::string> m_ids;
};

}  // namespace Quillmead::Vostrel
