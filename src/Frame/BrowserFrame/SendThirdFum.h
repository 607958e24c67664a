#pragma once
// Materials an outside page hands over (a JSON text with "msgType"): sent to the visitor whose
// chat is selected with the agent's action for its kind, unless the visitor's channel cannot
// take that kind. A WeChat or WeCom visitor can take only the first article of a set; the
// operator is asked before it goes.

#include <functional>
#include <string>
#include <vector>

#include "session/FileInfo.h"

namespace Quillmead::Vostrel {

class Visitor;

class CSendThirdFum {
public:
    static CSendThirdFum* GetInstance();

    // True when handed to an action, for "text" and when the operator declined the article
    // question; false without a selected visitor, for a kind the channel refuses, a kind
    // outside the table and a file without a decimal size.
    bool SendData(const std::string& json);
    // Whether the visitor's channel type refuses the kind.
    static bool IsRefused(const std::string& kind, const Visitor& visitor);

    // The agent's actions (the defaults call the business agent); tests record instead.
    struct Actions {
        std::function<Visitor*()> currentVisitor;
        std::function<void(Visitor*, const std::vector<std::string>& titles,
                           const std::vector<std::string>& images, const std::vector<std::string>& clicks,
                           const std::vector<std::string>& descs)>
            sendNews;
        std::function<void(const FileInfo&, const std::string& vid, const std::string& channelType)> sendFile;
        std::function<void(Visitor*, const std::string& appId, const std::string& appName,
                           const std::string& picUrl, bool outside, const std::string& title,
                           const std::string& pagePath)>
            sendApplet;
        std::function<int(const std::string& text, const std::string& caption, const std::string& first,
                          const std::string& second)>
            askQuestion;
    };

private:
    friend struct SendThirdFumTestAccess;
    CSendThirdFum();
    Actions m_actions;
};

}  // namespace Quillmead::Vostrel
