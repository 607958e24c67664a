#pragma once
// Command 3002: files the record of an SMS conversation. The answer "1" means filed.

#include <string>

#include "CRM/XvUpMessage2.h"

namespace Quillmead::Vostrel {

class UpdateSmsInfo : public XvUpMessage2 {
public:
    UpdateSmsInfo();
    void Send() override;
    void DealResponse() override;

    std::string m_PhoneNumber;
    std::string m_SmsId;
    std::string m_Topic;
    std::string m_Grade;
    std::string m_Remark;
};

}  // namespace Quillmead::Vostrel
