#pragma once
// How server messages and commands tell the windows of a change: the event bus, and the
// notices of the notification manager and the other presentation services the program
// installs in the agent. The agent implements it.

#include <functional>
#include <string>

class Listener;

namespace Quillmead::Vostrel {

struct NotifySysParameter;
struct NotifyChatParameter;

class AgentEvents {
public:
    // The event bus.
    virtual ::Listener& GetListener() = 0;
    // Hand the notice to the notification manager; false when none is installed (nothing was
    // shown, the caller logs it).
    virtual bool NotifySystemNotice(const NotifySysParameter& notice) = 0;
    virtual bool NotifyChatNotice(const NotifyChatParameter& notice) = 0;
    // The emoticon codes of a channel's face set turned into pictures; the text as it is while
    // the rich-edit layer has installed no conversion.
    virtual std::string ConvertFaces(const std::string& text, const std::string& faceSet) = 0;
    // Reloads the custom emoticons from the address; false when no emoticon service is installed.
    virtual bool ReloadEmotions(const std::string& url) = 0;

    // The agent's event slots of the same names (nothing happens while one is unassigned).
    virtual void FireVisitorStartAutoReply(const std::string& vid) = 0;
    virtual void FireDelFreUFileDone(int result, const std::string& reply) = 0;
    virtual void FireUploadCannedUrlDone(const std::string& reply, bool success) = 0;
    virtual void FireSendCommonFileDone(int result) = 0;

protected:
    ~AgentEvents() = default;
};

// Raises `poster` on the process agent's listener through the user-interface thread, as a
// window's action raises its event; without an agent, logs under `owner` that nothing was
// published from `where`.
void RaiseOnAgentListener(const std::function<void(::Listener&)>& poster, const std::string& where,
                          const char* owner);

}  // namespace Quillmead::Vostrel
