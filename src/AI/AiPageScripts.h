#pragma once
// The scripts the AI window sends its assistant page, and what it reads from the page's events.
// Every outside value (visitor and chat ids, message ids, clicked texts) goes into a script only
// as the body of a quoted script string through FormatJsCall, so the page sees exactly the text
// and no text changes the script.

#include <string>

namespace Quillmead::Vostrel {

// Visitor state the page is told with switchVisitor.
enum class AiVisitorStatus { Waiting = 0, Chatting = 4, None = 12 };

std::string AiPageChangedToOnlineJs(bool chatPage);
std::string AiPageChangedToCallCenterJs();
std::string AiSwitchVisitorJs(const std::string& vid, const std::string& chatId, AiVisitorStatus status);
std::string AiEndChatJs(const std::string& vid, const std::string& chatId);
std::string AiCallStatusChangedJs(bool inCall);
std::string AiAnchorPositionJs(const std::string& chatMsgId);
std::string AiSearchJs(const std::string& text);
std::string AiFixedStatusJs(bool fixed);

// A short name of a script for the log ("handleMessage switchVisitor", "AISearch"): scripts carry
// visitor texts, which stay out of log lines.
std::string AiScriptLogName(const std::string& script);

// The "editData" event's object: only "msgType" "text" is acted on.
struct AiEditData {
    bool isText = false;
    std::string text, sid, keyWord;
};
// Reads the event's parameter; a parameter that is no JSON object gives isText false.
AiEditData ReadAiEditData(const std::string& param);

}  // namespace Quillmead::Vostrel
