#pragma once
// The chat input's decisions that depend only on the visitor and the texts: where a message
// goes, which tools a visitor's channel and state allow, the send-file dialog's filter, the word
// count, the quote page's call, mention picture names and the order of correction answers.

#include <QString>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "model/VisitorTypes.h"

struct ChatInputTestAccess;

namespace Quillmead::Vostrel {
class Visitor;
}

namespace Quillmead::Vostrel::ChatInput {

// ---- the send road ----
enum class SendRoute { Message, JoinMessage, None };
// IM channels always take an ordinary message; a web visitor in 2 or 4 too, in 18, 19 or 14 a
// message of a joined chat; any other state cannot receive. The one rule of where an operator's
// message goes (the main window's send road asks it too).
inline SendRoute RouteSend(bool imChannel, int state) {
    using namespace VisitorState;
    if (imChannel) return SendRoute::Message;
    if (state == Chatting || state == TransferPending) return SendRoute::Message;
    if (state == TakingPart || state == ChattingShared || state == Monitored) return SendRoute::JoinMessage;
    return SendRoute::None;
}

// ---- tools ----
struct VisitorFacts {
    bool sendable = false;  // a current visitor in 2, 4, 18 or 19
    bool chatting24_19 = false;
    bool bcp = false, wecom = false, line = false, douyin = false, xhs = false, xhsMini = false;
    bool web = false, im = false, group = false, ownChat = false;
    std::string channelType;
};
VisitorFacts FactsOf(const Visitor& visitor, const std::string& loginOperatorId);

struct ToolStates {
    bool messageLogging = true;
    bool screenshot = false, sendFile = false, viewInstant = false, emoticon = false;
    bool satisfactionShown = false, satisfaction = false;
    bool surveyForm = false, transferLogin = false, video = false, voice = false;
    bool aiBeautify = false, xhsCard = false;
};
// The periodic tool pass for a current visitor.
ToolStates ToolPass(const VisitorFacts& facts, bool mayViewInstant, bool satisfactionSwitch,
                    bool satisfactionAllowed, bool surveyFormAllowed);

// ---- the send-file dialog ----
struct FileFilter {
    int key = 0;         // language key, 0: all files
    std::string filter;  // the default "desc|*.a;*.b|..." text
    int index = 0;       // 1-based filter index, 0: unchanged
};
FileFilter FileFilterFor(const Visitor& visitor);
bool AcceptsAnyFile(const Visitor& visitor);
// ".mp3", ".mp4", ".jpeg", ".jpg", ".bmp", ".gif", ".png" compared in lower case.
bool AcceptedFile(const Visitor& visitor, const std::string& path);
// "desc|*.a;*.b|desc2|*.c" as Qt's "desc (*.a *.b);;desc2 (*.c)".
QString ToQtFilter(const std::string& filter);

// ---- the word count ----
struct WordCount {
    QString count;
    QString limit;
    bool atLimit = false;
};
// "count/limit"; without a "/" "0" of 5000.
WordCount ParseWordCount(const std::string& text);

// ---- the quote panel ----
// The visitor's quoted text as the panel shows it: double quotes become apostrophes, the
// service's "@#@" a double quote, line breaks go.
std::string QuoteShownText(const std::string& quoted);
// window.setQuoteData with its one argument written by QJsonDocument: the text reaches the page
// as data, never as code.
QString QuoteScript(const std::string& msgId, const std::string& text);

// ---- mentions ----
// A member id that may name a file: not empty, no path separator, no "..", no control character.
bool IsSafeMentionId(const std::string& id);

// ---- correction answers ----
// Serials keep their wire form "yyyymmddhhmmss_nnn" (a counter 1..999, then 0), which repeats
// within a second; each serial handed out is paired with a 64-bit sequence that only grows, and
// answers are ordered by it.
class CorrectionSerials {
public:
    // The wire form for the server time text; remembered with its sequence.
    std::string Next(const std::string& timeText);
    // The sequence of a serial handed out (the latest one when it repeats); 0 when unknown.
    uint64_t SequenceOf(const std::string& serial) const;

private:
    friend struct ::ChatInputTestAccess;
    int m_counter = 1;
    uint64_t m_sequence = 0;
    std::deque<std::pair<std::string, uint64_t>> m_issued;  // newest last, bounded
};

}  // namespace Quillmead::Vostrel::ChatInput
