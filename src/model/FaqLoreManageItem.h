#pragma once
// One visitor question with the knowledge items recommended for it.

#include <memory>
#include <string>
#include <vector>

#include "model/FaqLoreDataItem.h"

namespace Quillmead::Vostrel {

class FaqLoreManageItem {
public:
    FaqLoreManageItem() = default;
    ~FaqLoreManageItem() = default;
    FaqLoreManageItem(const FaqLoreManageItem&) = delete;
    FaqLoreManageItem& operator=(const FaqLoreManageItem& other) {
        if (this != &other) MemoryCopy(other);
        return *this;
    }

    // Replaces question, flags and items by deep copies of the source's; a null entry stays
    // null. A failure part-way is logged and keeps what was copied.
    void MemoryCopy(const FaqLoreManageItem& source);
    void ClearItems() { items.clear(); }

    std::string question;
    bool isNew = true;
    bool isAnswered = false;
    bool isExpired = false;                               // beyond the newest five of the visitor's history
    std::vector<std::unique_ptr<FaqLoreDataItem>> items;  // delivery order
};

}  // namespace Quillmead::Vostrel
