#pragma once
// What the operator records about one chat; the chat-update command sends the fields under the
// names in the comments.

#include <chrono>
#include <string>

namespace Quillmead::Vostrel {

class ChatDetail {
public:
    ChatDetail();

    std::string msgid = "-1";              // "msgid"
    std::string contactid;                 // "contactid"
    std::string subject;                   // "subject"
    int grade = 1;                         // "grade"
    std::string chateremail;               // "chateremail"
    std::string comment;                   // "comment"
    std::string chatSummary;               // "chatSummary"
    std::chrono::local_seconds dateTime1;  // service clock; 1970-01-01 08:00 by default
    std::chrono::local_seconds dateTime2;
    std::chrono::local_seconds dateTime3;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;  // "flag"
};

}  // namespace Quillmead::Vostrel
