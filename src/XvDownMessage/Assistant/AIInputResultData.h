#pragma once
// Server message 8160: the progress (status 2 loading) or result (1 success, 3 and 4 error) of
// an AI text request for a visitor's chat: subject and summary for the evaluation, a polish of
// the unsent input, a text correction, and the transcript's AI summaries (robot, transfer,
// review, history).

#include <string>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

// The request kinds (AI_REQ_TYPE); 0: a type text of no known kind.
enum AiReqType {
    kAiNone = 0,
    kAiSubject = 1,
    kAiSummary = 2,
    kAiPolish = 8,
    kAiRobot = 9,
    kAiTransfer = 10,
    kAiReview = 11,
    kAiCorrect = 12,
    kAiHistory = 13
};

class CAIInputResultData : public XvDownMessage {
public:
    CAIInputResultData() { tp = 8160; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    // The kind of a type text, compared exactly; 0 for none.
    static int KindOf(const std::string& type);

    std::string vid;
    std::string type;
    int status = 4;
    int realStatus = 4;
    std::string chatMsgId;
    std::string msgId;  // the chat id the request named
    std::string serialNumber;
    std::string result;
    int kind = kAiNone;
    std::vector<std::string> results;
};

// Server message 8162: turns the evaluation panes' AI auto-fill on ("1") or off.
class CAIInputSwitch : public XvDownMessage {
public:
    CAIInputSwitch() { tp = 8162; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    bool enable = false;
};

}  // namespace Quillmead::Vostrel
