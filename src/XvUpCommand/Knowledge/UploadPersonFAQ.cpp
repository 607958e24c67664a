#include "XvUpCommand/Knowledge/UploadPersonFAQ.h"

#include <atomic>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

namespace {
std::atomic<int> g_personFaqCounter{0};
}

UploadPersonFAQ::UploadPersonFAQ(const std::string& xml) {
    cmd = 348;
    WriteListFile(xml, "PersonFaq", g_personFaqCounter = (g_personFaqCounter + 1) % 1000);
}

std::string UploadPersonFAQ::GetRequestUrl() const {
    return CmdPath(cmd) + Param("fna", FileName()) + Param("fsz", std::to_string(fileSize)) +
           Param("rid", rid);
}

void UploadPersonFAQ::DealResponse(bool ok) {
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, ok] { listener.OnPersonFaqUploadDone(ok); });
}

}  // namespace Quillmead::Vostrel
