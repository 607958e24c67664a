#pragma once
// The log's share of one server answer. Lines about what a message names that the program does
// not know (a visitor, a chat), a value it cannot read or what it could not do with it would be
// one or more per message, and an answer may hold a great many messages: while the messages of
// an answer are read or processed such lines are counted instead, and the answer's end writes
// one Warn line with the counts and the first of them. Outside an answer (a window's lookup)
// each line is written as it comes.
//
// The state is the calling thread's: the receiver reads an answer and the user-interface thread
// processes its messages, each within scopes of its own.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel::AnswerLog {

// Held while one message of an answer is processed: `answer` is the answer's number (0: a
// message of none, which is an answer of its own), `last` whether it is the answer's last
// message. An answer's summary is written after its last message, or before the first message
// of another answer when its last one never came this way (it was of no known type).
class MessageScope {
public:
    MessageScope(uint64_t answer, bool last);
    ~MessageScope();
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

private:
    bool m_ends;
};

// A line a message causes: a Warn (or Error) line under the category, or within a message's
// scope one more of the answer's count.
void Warn(const std::string& category, const std::string& text);
void Error(const std::string& category, const std::string& text);

}  // namespace Quillmead::Vostrel::AnswerLog
