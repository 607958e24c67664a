#pragma once
// The company's switches and the operator's rights as the business agent holds them, and the
// settings server messages store. The agent implements it.

#include <cstddef>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

struct CC_PERSON_SET_INFO;
struct PersonalAIConfigInfo;
struct ImageCompressRules;

class AgentSettings {
public:
    // Company function switch of a function code ("11_16"); false without a switch record.
    virtual bool IsFunctionOn(std::size_t index) const = 0;
    virtual bool IsAdministrator() const = 0;
    virtual bool CanUseWorkOrderForChat() const = 0;
    virtual bool IsDevToolsCompany() const = 0;
    virtual std::string GetPageSwitchA() const = 0;
    virtual std::string GetPageSwitchB() const = 0;

    virtual void SetForbiddenWordsEnable(bool on) = 0;
    virtual void SetForbiddenWords(const std::string& words, const std::string& wecomWords,
                                   const std::string& text) = 0;
    virtual void SetSatisfactionSwitch(bool on) = 0;
    virtual void SetFileServerUrl(const std::string& url) = 0;
    virtual void SetCustomerGrade(int grade) = 0;
    virtual void SetAIInputSwitch(bool on) = 0;
    // The time stamp of the custom emoticons held now.
    virtual void SetEmotionVersion(const std::string& stamp) = 0;
    // Recalling sent messages: allowed, and within how many seconds (-1: no limit given).
    virtual void SetWithdrawRule(bool enabled, int timeLimit) = 0;
    // The operator ids whose balloons are wanted.
    virtual std::vector<std::string>& OperatorNoticeIds() = 0;
    // True the first time a server-defined button is announced to the windows.
    virtual bool AnnounceButton(const std::string& urlKey) = 0;

    // The settings records the agent holds (agent/AgentRecords.h).
    virtual CC_PERSON_SET_INFO& CallCenterPersonSettings() = 0;
    // In force, and the copy being uploaded.
    virtual PersonalAIConfigInfo& PersonalAISettings() = 0;
    virtual PersonalAIConfigInfo& PersonalAISettingsEdit() = 0;
    // Ascending size.
    virtual std::vector<ImageCompressRules>& CompressionRules() = 0;

protected:
    ~AgentSettings() = default;
};

}  // namespace Quillmead::Vostrel
