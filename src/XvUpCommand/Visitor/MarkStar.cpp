#include "XvUpCommand/Visitor/MarkStar.h"

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

MarkStar::MarkStar(std::string_view visitorId_, std::string_view channelType_, bool enable_)
    : visitorId(visitorId_), channelType(channelType_), enable(enable_) {
    cmd = 3098;
}

std::string MarkStar::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("vid", visitorId) + Param("channelType", channelType) +
           "&enable=" + Flag(enable);
}

void MarkStar::DealResponse(bool ok) {
    if (ok) {
        if (Visitor* v = AgentReplies::FindVisitor(visitorId)) v->starred = enable;
        return;
    }
    // The list flipped the mark before asking; refused, it goes back.
    if (Visitor* v = AgentReplies::FindVisitor(visitorId); v && v->starred == enable) {
        v->starred = !enable;
        if (!v->starred) v->starTime = 0;
    }
    AgentReplies::ShowNotice(
        StringUtil::Format("访客(%s)%s失败!", visitorId.c_str(), enable ? "标星" : "取消标星"));
}

}  // namespace Quillmead::Vostrel
