#include "XvUpCommand/Knowledge/UploadChatSubject.h"

#include <atomic>
#include <memory>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"
#include "session/UploadChatSubjectLoader.h"

using namespace Quillmead::Vostrel;

namespace {
std::atomic<int> g_subjectCounter{0};
}

UploadChatSubject::UploadChatSubject(const std::string& xml, int subjectType_, std::string skillId_,
                                     int skillType_)
    : subjectType(subjectType_), skillId(std::move(skillId_)), skillType(skillType_) {
    cmd = 411;
    WriteListFile(xml, "ChatSubject", g_subjectCounter = (g_subjectCounter + 1) % 1000);
}

std::string UploadChatSubject::GetRequestUrl() const {
    return ManagerPath(cmd) + Param("fna", FileName()) + Param("fsz", std::to_string(fileSize)) +
           Param("rid", rid) + Param("type", std::to_string(subjectType)) + Param("skillId", skillId) +
           Param("skillType", std::to_string(skillType));
}

void UploadChatSubject::ToSend() {
    if (!written) {
        PostReply(std::unique_ptr<AgentCommand>(this), false, false);
        return;
    }
    // The reply step owns the command from the upload's end on: the event lends it.
    auto* loader = new UploadChatSubjectLoader(this, filePath, [](XvUpMessage* owner, int32_t answer) {
        auto* self = static_cast<UploadChatSubject*>(owner);
        self->result = answer;
        PostReply(std::unique_ptr<AgentCommand>(self), answer != 0, false);
    });
    loader->ToUpload();
}

void UploadChatSubject::DealResponse(bool) {
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, this] { listener.OnChatSubjectUploadDone(this, result); });
}
