#pragma once
// The rights of one operator: 82 one-byte flags, filled from the login reply's rights codes.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "session/RightIndex.h"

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
// compared exactly and never clear a flag. Flags 51 and 73 come from other reply values. The
// flags read by name are in session/RightIndex.h.
void ApplyOperatorRightsCodes(OperatorRights& rights, const std::vector<std::string>& codes);

}  // namespace Quillmead::Vostrel
