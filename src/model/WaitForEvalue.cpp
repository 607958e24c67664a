/*
 * Stores chat records and finds them again, each paired with a title made once when the record is
 * added. Chat lookups go through IndexOfChat, while the visitor lookups scan the entries
 * themselves. Callers receive bare pointers to records the list owns, and these stay good until
 * DeleteAt, RemoveWaitForEvalue or ClearAll drops the entry.
 */
#include "model/WaitForEvalue.h"

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "model/TextUtils.h"

namespace Quillmead::Vostrel {

TWaitForEvalue* TWaitForEvalueList::AddWaitForEvalue(
    const std::string& visitorId, const std::string& chatId, const std::string& cookieId,
    const std::string& displayName, const std::string& question, int evaluateValue, const std::string& remark,
    const std::string& summary, const std::string& subject, const std::string& channelType, int evaluated,
    const std::string& aiSubjectText, const std::string& aiSummaryText) {
    // A chat already listed wins: the other arguments are ignored, so a second add neither updates
    // the record nor rebuilds its title.
    if (TWaitForEvalue* existing = FindWaitForEvalue(chatId)) return existing;

    auto record = std::make_unique<TWaitForEvalue>();
    record->EvalVisitorId = visitorId;
    record->EvalChatId = chatId;
    record->EvalPageChatId = chatId;
    record->EvalCookieId = cookieId;
    record->EvalDisplayName = displayName.empty() ? visitorId : displayName;
    record->EvalChannelType = channelType;
    record->Reserved1 = 0;
    record->EvalQuestion = question;
    record->EvaluateValue = evaluateValue;
    record->EvalRemark = remark;
    record->EvalSummary = summary;
    record->EvalSubject = subject;
    record->EvaluatedFlag = evaluated;
    record->AiSubjectText = aiSubjectText;
    record->AiSummaryText = aiSummaryText;

    const std::string format =
        AppLanguage::GetInstance()->GetText("String", "10132", "评估与访客[%s(%s)]的对话");
    // The title is fixed here, so a later change of EvalDisplayName does not reach GetTitleAt.
    // With an empty display name and the visitor "v7", the template receives "v7" as the name.
    std::string title = FormatTemplateText(format, {record->EvalDisplayName, record->EvalChatId});
    // Taken before the move empties the pointer. The record lives on the heap, so growth of the
    // vector moves the entries but not what callers point at.
    TWaitForEvalue* raw = record.get();
    m_entries.push_back(Entry{std::move(title), std::move(record)});
    return raw;
}

int TWaitForEvalueList::IndexOfChat(const std::string& chatId) const {
    for (int i = 0; i < Count(); ++i) {
        if (StringUtil::SameText(m_entries[i].record->EvalChatId, chatId)) return i;
    }
    return -1;
}

TWaitForEvalue* TWaitForEvalueList::FindWaitForEvalue(const std::string& chatId) const {
    const int index = IndexOfChat(chatId);
    return index < 0 ? nullptr : m_entries[index].record.get();
}

void TWaitForEvalueList::RemoveWaitForEvalue(const std::string& chatId) {
    // An absent chat gives -1, which DeleteAt ignores.
    DeleteAt(IndexOfChat(chatId));
}

bool TWaitForEvalueList::HasVisitor(const std::string& visitorId) const {
    return FindByVisitor(visitorId) != nullptr;
}

TWaitForEvalue* TWaitForEvalueList::FindByVisitor(const std::string& visitorId) const {
    // When one visitor has several chats, the one added first is returned.
    for (const Entry& entry : m_entries) {
        if (entry.record->EvalVisitorId == visitorId) return entry.record.get();
    }
    return nullptr;
}

TWaitForEvalue* TWaitForEvalueList::FindByVisitorAndChat(const std::string& visitorId,
                                                         const std::string& chatId) const {
    for (const Entry& entry : m_entries) {
        if (entry.record->EvalVisitorId == visitorId && entry.record->EvalChatId == chatId) {
            return entry.record.get();
        }
    }
    return nullptr;
}

TWaitForEvalue* TWaitForEvalueList::GetWaitForEvalue(int index) const {
    return Valid(index) ? m_entries[index].record.get() : nullptr;
}

std::string TWaitForEvalueList::GetChatIdAt(int index) const {
    return Valid(index) ? m_entries[index].record->EvalChatId : std::string();
}

std::string TWaitForEvalueList::GetTitleAt(int index) const {
    return Valid(index) ? m_entries[index].title : std::string();
}

void TWaitForEvalueList::DeleteAt(int index) {
    // Erasing frees the record and shifts later entries down by one, so a loop that deletes by
    // index should run from the end.
    if (Valid(index)) m_entries.erase(m_entries.begin() + index);
}

void TWaitForEvalueList::ResetAiResults() {
    for (Entry& entry : m_entries) {
        // Only the flag and the last status go back; the subject and summary texts, their items
        // and their own statuses stay.
        entry.record->AiFilled = false;
        entry.record->AiLastStatus = 0;
    }
}

void TWaitForEvalueList::ClearAll() {
    m_entries.clear();
}

}  // namespace Quillmead::Vostrel
