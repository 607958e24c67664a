#pragma once
// The requests server messages and windows ask the business agent to send. The agent
// implements it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

class Visitor;
class XvUpMessage;
struct FileInfo;

class AgentSends {
public:
    // Queues a command; it owns itself from then on.
    virtual void SendUpCommand(std::unique_ptr<XvUpMessage> command) = 0;
    virtual void ActionGetVisitorInfo(const std::string& vid) = 0;
    virtual void ActionGetHistoryMessage(Visitor* visitor, const std::string& msgId,
                                         const std::string& replyTarget, const std::string& im,
                                         const std::string& historyMinId, const int& flag,
                                         const std::string& tim, const int& replyKind) = 0;
    virtual void ActionVideoChatForOperatorMsg(const std::string& vid, const std::string& videoUrl,
                                               const std::string& content, int type) = 0;
    virtual void ActionUploadPersonConfig(const std::string& path, bool welcomeOn, const std::string& welcome,
                                          bool replyOn, const std::string& replies,
                                          const std::string& replyDelay, const std::string& replyCount,
                                          bool evaluateSilent) = 0;
    // done, when given, hears the server's answer on the user-interface thread.
    virtual void ActionUploadOrDeleteEmotion(const std::string& size, const std::string& path,
                                             const std::string& type, const std::string& emotionId,
                                             std::function<void(bool ok)> done = nullptr) = 0;
    virtual void ActionGetThisEmotionIsNew(bool flag) = 0;
    virtual void ActionSendNewsMsgToIm(Visitor* visitor, const std::vector<std::string>& titles,
                                       const std::vector<std::string>& picUrls,
                                       const std::vector<std::string>& clickUrls,
                                       const std::vector<std::string>& descriptions) = 0;
    virtual void ActionSendAppletMsgToIm(Visitor* visitor, const std::string& mediaId,
                                         const std::string& appName, const std::string& picUrl,
                                         bool externalMaterial, const std::string& title,
                                         const std::string& pagePath) = 0;
    virtual void ActionSendFileToVisitor(const FileInfo& file, const std::string& vid,
                                         const std::string& channelType, const std::string& msgId,
                                         const std::string& chatId) = 0;

protected:
    ~AgentSends() = default;
};

}  // namespace Quillmead::Vostrel
