#pragma once
// Command 406: the edited company ("1") or group FAQ list; the outcome goes to the editors
// (event 20 for the company list, 18 for a group's).

#include <string>

#include "XvUpCommand/Knowledge/ListUpload.h"

namespace Quillmead::Vostrel {

class UploadFAQ : public ListUpload {
public:
    UploadFAQ(const std::string& xml, std::string faqType, std::string skillId, int skillType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadFAQ"; }

    std::string rid;  // always empty
    std::string skillId;
    int skillType;
    std::string faqType;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
