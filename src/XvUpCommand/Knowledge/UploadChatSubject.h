#pragma once
// Command 411: the edited business-subject list, written to a file of the per-run folder and
// uploaded; the service answers with a number, which goes with the command to event 21 (its
// receivers look at the command only while the event runs).

#include <cstdint>
#include <string>

#include "XvUpCommand/Knowledge/ListUpload.h"

class UploadChatSubject : public Quillmead::Vostrel::ListUpload {
public:
    UploadChatSubject(const std::string& xml, int subjectType, std::string skillId, int skillType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadChatSubject"; }
    void ToSend() override;

    std::string rid;  // always empty
    int subjectType;
    std::string skillId;
    int skillType;
    int32_t result = 0;

protected:
    void DealResponse(bool ok) override;
};
