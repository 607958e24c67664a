#pragma once
// The company's switches and the operator's rights as the business agent holds them, and the
// settings server messages store. The agent implements it.

#include <cstddef>
#include <string>

namespace Quillmead::Vostrel {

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

protected:
    ~AgentSettings() = default;
};

}  // namespace Quillmead::Vostrel
