#pragma once
// Command 348: the edited personal FAQ list; the outcome goes to its editor (event 19).

#include <string>

#include "XvUpCommand/Knowledge/ListUpload.h"

namespace Quillmead::Vostrel {

class UploadPersonFAQ : public ListUpload {
public:
    explicit UploadPersonFAQ(const std::string& xml);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadPersonFAQ"; }

    std::string rid;  // always empty

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
