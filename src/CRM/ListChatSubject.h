#pragma once
// Command 337: the company (set type "1") or group ("2") business subjects. An answer with data
// becomes the manager's document of its type and the cache file of the set.

#include <string>

#include "CRM/XvUpMessage2.h"

namespace Quillmead::Vostrel {

class ListChatSubject : public XvUpMessage2 {
public:
    explicit ListChatSubject(std::string setType);
    void Send() override;
    void DealResponse() override;

    std::string m_Type;
};

}  // namespace Quillmead::Vostrel
