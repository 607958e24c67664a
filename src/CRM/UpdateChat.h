#pragma once
// Command 335: files the chat record of a web chat (action 5) or of an instant-messaging chat
// (action 6). The answer "1" means filed.

#include <string>

#include "CRM/XvUpMessage2.h"
#include "model/ChatDetail.h"

namespace Quillmead::Vostrel {

class UpdateChat : public XvUpMessage2 {
public:
    UpdateChat();
    void Send() override;
    void DealResponse() override;

    // The form as it goes out, values raw: the HTTP layer encodes each once.
    Net::FormFields BuildForm() const;

    int m_Action = 1;
    std::string m_VisitorId;
    std::string m_CookieID;
    ChatDetail m_Record;
};

}  // namespace Quillmead::Vostrel
