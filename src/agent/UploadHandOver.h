#pragma once
// The receiver of event 114 (a finished upload of a file sent on its own): it takes the upload
// command over from the event and hands it to BusinessAgent::UpdataMsgPicUrl, which continues
// the send by the upload's send kind; the command goes when that returns. One receiver of the
// event takes the commands, so the program holds exactly one of these while the agent lives.

#include <memory>

#include "runtime/MsgCenter.h"

namespace Quillmead::Vostrel {

class BusinessAgent;

class UploadHandOver : public IMsgBase {
public:
    explicit UploadHandOver(BusinessAgent* agent);
    ~UploadHandOver() override;
    UploadHandOver(const UploadHandOver&) = delete;
    UploadHandOver& operator=(const UploadHandOver&) = delete;

    void Notify(const std::shared_ptr<CData>& data) override;

private:
    BusinessAgent* m_agent;
};

}  // namespace Quillmead::Vostrel
