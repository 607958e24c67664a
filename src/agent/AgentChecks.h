#pragma once
// What the windows offer by: the operator's rights and the company's switches as the business
// agent decides them, and the texts they show. The agent implements it.

#include <string>

namespace Quillmead::Vostrel {

class AgentChecks {
public:
    // The current visitor can be sent a message, a file.
    virtual bool CanSendMsgToCurVisitor() = 0;
    virtual bool CanSendFileToCurVisitor() = 0;
    virtual bool CanReceiveOnline() const = 0;
    virtual std::string GetFontName() const = 0;
    virtual bool CanReceiveCall() const = 0;
    virtual bool HasWorkOrderRight() const = 0;
    virtual bool IsShowWatermark() const = 0;
    virtual bool IsGroupSubjectsOn() const = 0;
    virtual bool CanReceiveOnlineAndCall() const = 0;
    virtual bool CanUseCallCenter() const = 0;
    virtual std::string TrimSubjectPath(const std::string& path) const = 0;
    virtual bool IsOperatorStatusMeetSend(int status) const = 0;
    virtual std::string GetApplicationKey() const = 0;
    virtual bool CanSearchChatHistory() const = 0;
    virtual bool CanUseChatRecordAI() const = 0;
    virtual bool CanGetFaqLoreXML() const = 0;
    virtual bool GetSatisfactionSwitch() const = 0;
    virtual std::string GetServerTimeText() const = 0;
    virtual bool IsCustomStatus(int status) const = 0;
    virtual bool MayCloseOperators() const = 0;
    virtual bool CanShowWorkOrder() const = 0;
    virtual bool CanAutoSearch() const = 0;
    virtual std::string GetPageSwitchC() const = 0;
    virtual bool MayMonitorOperators() const = 0;
    // The company's chat-summary feature: the evaluation panes show their summary with it.
    virtual bool HasChatSummaryFeature() const = 0;
    // The evaluation panes' AI auto-fill: the chat-summary feature, an administrator or the
    // operator's auto-fill right, and the agent's AI input switched on.
    virtual bool CanUseAiAutoFill() const = 0;

protected:
    ~AgentChecks() = default;
};

}  // namespace Quillmead::Vostrel
