#pragma once
// The short entry of one past chat in a visitor's chat list.

#include <chrono>
#include <string>

namespace Quillmead::Vostrel {

class ChatDetail;

class ChatDesc {
public:
    ChatDesc();
    // id = msgid, contactId = contactid, time = dateTime2, text2 = text1, text3 = text2.
    explicit ChatDesc(const ChatDetail& detail);

    std::string id = "-1";  // the chat's message id
    std::string contactId;
    std::string text1;
    std::chrono::local_seconds time;  // service clock; 1970-01-01 08:00 by default
    std::string text2;
    std::string text3;
};

}  // namespace Quillmead::Vostrel
