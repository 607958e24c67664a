#include "XvUpCommand/Knowledge/UploadFAQ.h"

#include <atomic>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

namespace {
std::atomic<int> g_faqCounter{0};
}

UploadFAQ::UploadFAQ(const std::string& xml, std::string faqType_, std::string skillId_, int skillType_)
    : skillId(std::move(skillId_)), skillType(skillType_), faqType(std::move(faqType_)) {
    cmd = 406;
    WriteListFile(xml, "Faq", g_faqCounter = (g_faqCounter + 1) % 1000);
}

std::string UploadFAQ::GetRequestUrl() const {
    return ManagerPath(cmd) + Param("fna", FileName()) + Param("fsz", std::to_string(fileSize)) +
           Param("skillId", skillId) + Param("faqType", faqType) +
           Param("skillType", std::to_string(skillType)) + Param("rid", rid);
}

void UploadFAQ::DealResponse(bool ok) {
    ::Listener& listener = AgentReplies::GetListener();
    if (faqType == "1")
        Raise([&listener, ok] { listener.OnFaqUploadDone(ok); });
    else
        Raise([&listener, ok] { listener.OnGroupFaqUploadDone(ok); });
}

}  // namespace Quillmead::Vostrel
