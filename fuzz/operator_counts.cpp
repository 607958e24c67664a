// The chat-and-call counts reply of the operator chat. Input: the reply body. Oracle: no crash or
// sanitizer report, an accepted reply never yields more entries than its text could hold, and
// applying it sets exactly the counts of the entries it read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "model/OperatorChatCounts.h"
#include "session/Operator.h"

using Quillmead::Vostrel::Operator;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Quillmead::Vostrel::OperatorCountEntry> entries;
    const bool accepted = Quillmead::Vostrel::ParseOperatorCounts(text, entries);
    FUZZ_CHECK(entries.size() <= size / 2 + 1, text);
    std::map<std::string, std::shared_ptr<Operator>> ops;
    Quillmead::Vostrel::OperatorChatCounts counts;
    const bool applied = counts.Apply(text, [&ops](const std::string& id) {
        auto& slot = ops[id];
        if (!slot) slot = std::make_shared<Operator>(id);
        return slot.get();
    });
    FUZZ_CHECK(applied == accepted, text);
    if (accepted) {
        // The last entry of an id wins.
        std::map<std::string, std::pair<int, int>> last;
        for (const auto& e : entries) last[e.operatorId] = {e.chatCount, e.callCount};
        for (const auto& [id, value] : last)
            FUZZ_CHECK(ops[id]->chatCount == value.first && ops[id]->callCount == value.second, id);
    }
    return 0;
}
