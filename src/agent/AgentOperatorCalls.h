#pragma once
// The operator's own actions: status, notices, the chats with other operators and their
// monitoring, the session's keep-alive and logout, and the modal forms. The agent implements it.

#include <functional>
#include <string>

struct StatusInfo;

namespace Quillmead::Vostrel {

class Operator;
struct OpChatID;

class AgentOperatorCalls {
public:
    virtual int ShowModalForm(const std::function<int()>& showModal) = 0;
    // The window the AI pane keeps on top while it is pinned, which the modal forms step around;
    // unpinning forgets it only while it is still the pinned one.
    virtual void PinWindow(void* window, std::function<bool()> isVisible,
                           std::function<void(bool topMost)> setTopMost) = 0;
    virtual void UnpinWindow(const void* window) = 0;
    // The caption of the status the status control shows.
    virtual void SetStatusCaption(const std::string& caption) = 0;
    // The company's custom statuses, emptied and then added one by one as their icons are ready.
    virtual void ClearCustomStatuses() = 0;
    virtual void AddCustomStatus(const StatusInfo& status) = 0;
    virtual void ActionSetStatus(int status, bool confirm) = 0;
    virtual void ActionSendCCBindVerCode(const std::string& type, const std::string& telephone,
                                         const std::string& code) = 0;
    virtual void ActionFreshChaterCount() = 0;
    virtual std::string GenerateMessageID() = 0;
    virtual void ActionSendMsgToOperator(const OpChatID& target, const std::string& text,
                                         const std::string& showText, bool callMessage) = 0;
    virtual void ActionPushFileToOperator(const OpChatID& target, const std::string& path) = 0;
    virtual void ActionCloseOperator2(const std::string& operatorId) = 0;
    virtual std::string GetOperatorDeptName(Operator* op) const = 0;
    virtual void ActionSetNotfiy(bool sound, bool bubble, bool emailNotice) = 0;
    virtual void SetPageSwitches(const std::string& a, const std::string& b, const std::string& c) = 0;
    virtual void SendAutoSearchCmd(bool enable) = 0;
    virtual void ActionSendSetCCPersonConfig(bool useNormalTel, const std::string& bindTel,
                                             const std::string& ringtone) = 0;
    virtual void ActionMonitorOperator() = 0;
    virtual void ActionUnMonitorOperator() = 0;
    virtual void ActionCloseOperator(Operator* op) = 0;
    // The session, the chat handling and the call center.
    virtual void SetLogout(bool loggedOut) = 0;
    virtual void ActionRefreshVerificationCode(const std::string& verKey) = 0;
    virtual void ActionLogout() = 0;
    virtual void ActionGetTrustURL() = 0;
    virtual void ActionKeepSession() = 0;
    // Also an ISessionAgent call; the windows ask for the list through here.
    virtual void ActionGetOperatorList() = 0;

protected:
    ~AgentOperatorCalls() = default;
};

}  // namespace Quillmead::Vostrel
