#pragma once
// The chats that ended and wait for the operator's evaluation: one owned record per chat id
// (compared without letter case), in the order they were added, each with its display title.
// The business agent owns the list for the whole login. User-interface thread only.

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class TWaitForEvalue {
public:
    std::string EvalVisitorId;
    std::string EvalChatId;  // the key of the list
    std::string EvalPageChatId;
    std::string EvalCookieId;
    std::string EvalDisplayName;
    std::string EvalChannelType = "web";
    int Reserved1 = 0;
    std::string EvalQuestion;
    int EvaluateValue = 0;
    std::string EvalRemark;
    std::string EvalSummary;
    std::string EvalSubject;
    std::string Reserved2;
    int EvaluatedFlag = 0;  // non-zero: the evaluation window does not load the entry
    std::string AiSubjectText;
    std::string AiSummaryText;
    std::list<std::string> AiSubjectItems;
    int AiSubjectStatus = 0;
    int Reserved3 = 0;
    std::list<std::string> AiSummaryItems;
    int AiSummaryStatus = 0;
    int Reserved4 = 0;
    int AiLastStatus = 0;
    bool AiFilled = false;
    std::string Reserved5;
};

class TWaitForEvalueList {
public:
    // The entry of the chat: the existing one unchanged, or a new one appended.
    TWaitForEvalue* AddWaitForEvalue(const std::string& visitorId, const std::string& chatId,
                                     const std::string& cookieId, const std::string& displayName,
                                     const std::string& question, int evaluateValue,
                                     const std::string& remark, const std::string& summary,
                                     const std::string& subject, const std::string& channelType,
                                     int evaluated, const std::string& aiSubjectText,
                                     const std::string& aiSummaryText);

    int IndexOfChat(const std::string& chatId) const;  // letter case ignored; -1 when absent
    TWaitForEvalue* FindWaitForEvalue(const std::string& chatId) const;
    void RemoveWaitForEvalue(const std::string& chatId);
    // Exact comparisons.
    bool HasVisitor(const std::string& visitorId) const;
    TWaitForEvalue* FindByVisitor(const std::string& visitorId) const;
    TWaitForEvalue* FindByVisitorAndChat(const std::string& visitorId, const std::string& chatId) const;

    int Count() const { return static_cast<int>(m_entries.size()); }
    // Null / "" outside 0..Count()-1.
    TWaitForEvalue* GetWaitForEvalue(int index) const;
    std::string GetChatIdAt(int index) const;
    std::string GetTitleAt(int index) const;
    void DeleteAt(int index);
    void ResetAiResults();
    void ClearAll();

private:
    struct Entry {
        std::string title;
        std::unique_ptr<TWaitForEvalue> record;
    };
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    std::vector<Entry> m_entries;
};

}  // namespace Quillmead::Vostrel
