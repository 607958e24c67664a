/*
 * Copies an entry's question, flags and items deeply, logging a standard exception instead of
 * passing it on.
 */
#include "model/FaqLoreManageItem.h"

#include <exception>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void FaqLoreManageItem::MemoryCopy(const FaqLoreManageItem& source) {
    // The source must be another object, since clearing first would empty it; operator= checks
    // this.
    ClearItems();
    try {
        question = source.question;
        isNew = source.isNew;
        isAnswered = source.isAnswered;
        isExpired = source.isExpired;
        for (const auto& item : source.items)
            items.push_back(item ? std::make_unique<FaqLoreDataItem>(*item) : nullptr);
    } catch (const std::exception& e) {
        LOG_ERROR("FaqLoreManageItem::MemoryCopy:", e.what());
    }
}

}  // namespace Quillmead::Vostrel
