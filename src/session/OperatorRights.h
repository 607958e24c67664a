#pragma once
// The rights of one operator: 82 one-byte flags, filled from the login reply's rights codes.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

struct OperatorRights {
    static constexpr std::size_t kCount = 82;

    std::array<bool, kCount> flags{};

    // Out-of-range numbers read as false and are ignored on write.
    bool Has(std::size_t index) const { return index < kCount && flags[index]; }
    void Set(std::size_t index, bool value = true) {
        if (index < kCount) flags[index] = value;
    }
    bool operator==(const OperatorRights&) const = default;
};

void ClearOperatorRights(OperatorRights& rights);

// Sets the flags of every rights code in the list (the login reply's "plg" entries); codes are
// compared exactly and never clear a flag. Flags 51 and 73 come from other reply values.
void ApplyOperatorRightsCodes(OperatorRights& rights, const std::vector<std::string>& codes);

// Right flags read by name elsewhere.
inline constexpr std::size_t kRightWorkOrderPages = 51;  // also set by the page switches
inline constexpr std::size_t kRightCallSurvey = 73;      // "ccSurvey"

// The chat-handling rights the chat toolbar and the visitor list's menu offer by.
// "102_1" is read both as the invite right and as the right to search the chat history.
inline constexpr std::size_t kRightInvite = 12;         // "102_1"
inline constexpr std::size_t kRightInitiate = 13;       // "102_2"
inline constexpr std::size_t kRightMonitor = 14;        // "1_2"
inline constexpr std::size_t kRightInsert = 16;         // "1_5"
inline constexpr std::size_t kRightIntercept = 17;      // "1_6"
inline constexpr std::size_t kRightCloseOperator = 18;  // "1_3"

}  // namespace Quillmead::Vostrel
