/*
 * Keeps a list of owned entries, newest first. Insertions run through AddItem, which rejects null,
 * so the loops dereference entries unchecked; items inside an entry may be null and are tested.
 * Find returns the first match, hence the newest entry when a question occurs twice.
 */
#include "model/FaqLoreManage.h"

#include <iterator>

namespace Quillmead::Vostrel {

void FaqLoreManage::AddItem(std::unique_ptr<FaqLoreManageItem> entry) {
    if (!entry) return;
    m_entries.push_front(std::move(entry));
    LimitItemCount();
}

void FaqLoreManage::LimitItemCount() {
    // The early return keeps std::next from stepping past the end of a shorter list.
    if (m_entries.size() <= kActiveEntries) return;
    auto it = std::next(m_entries.begin(), kActiveEntries);
    // Of seven entries, the sixth and seventh get marked.
    for (; it != m_entries.end(); ++it) (*it)->isExpired = true;
}

bool FaqLoreManage::ExistItem(const std::string& question) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->question != question) continue;
        // The entry is moved out before the erase, which would otherwise destroy it; pointers
        // obtained from Find stay valid.
        std::unique_ptr<FaqLoreManageItem> entry = std::move(*it);
        m_entries.erase(it);
        AddItem(std::move(entry));
        return true;
    }
    return false;
}

void FaqLoreManage::UpdateItem(const std::string& question, const std::string& id,
                               const FaqLoreDataItem* source) {
    if (question.empty() || !source) return;
    for (auto& entry : m_entries) {
        for (auto& item : entry->items) {
            if (!item || item->question != question || item->id != id) continue;
            *item = *source;
            // State and id are set after the assignment, which has just overwritten both with the
            // source's values.
            item->state = 2;
            item->id = id;
            return;
        }
    }
}

FaqLoreManageItem* FaqLoreManage::Find(const std::string& question) const {
    for (const auto& entry : m_entries)
        if (entry->question == question) return entry.get();
    return nullptr;
}

bool FaqLoreManage::GetItemFlag(const std::string& question) const {
    const FaqLoreManageItem* entry = Find(question);
    return entry ? entry->isAnswered : true;
}

void FaqLoreManage::SetItemFlag(const std::string& question, bool flag) {
    if (FaqLoreManageItem* entry = Find(question)) entry->isAnswered = flag;
}

}  // namespace Quillmead::Vostrel
