#pragma once
// A visitor's knowledge recommendations: its questions with their items, newest first. Entries
// are only reordered and marked, never removed one by one. User-interface thread.

#include <list>
#include <memory>
#include <string>

#include "model/FaqLoreManageItem.h"

namespace Quillmead::Vostrel {

class FaqLoreManage {
public:
    static constexpr size_t kActiveEntries = 5;

    // Puts the entry at the front and marks every entry beyond the newest five expired; a null
    // entry is ignored.
    void AddItem(std::unique_ptr<FaqLoreManageItem> entry);
    // Moves the entry for the question to the front; false when there is none.
    bool ExistItem(const std::string& question);
    // Assigns the first item with that question and id from the source (state 2).
    void UpdateItem(const std::string& question, const std::string& id, const FaqLoreDataItem* source);
    // The entry's answered flag; true when no entry has the question.
    bool GetItemFlag(const std::string& question) const;
    void SetItemFlag(const std::string& question, bool flag);

    FaqLoreManageItem* Find(const std::string& question) const;
    const std::list<std::unique_ptr<FaqLoreManageItem>>& Entries() const { return m_entries; }

private:
    void LimitItemCount();

    std::list<std::unique_ptr<FaqLoreManageItem>> m_entries;  // newest first
};

}  // namespace Quillmead::Vostrel
