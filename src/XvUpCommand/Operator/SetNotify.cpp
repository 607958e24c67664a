#include "XvUpCommand/Operator/SetNotify.h"

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

SetNotify::SetNotify(bool sound_, bool bubble_, bool emailNotice_)
    : sound(sound_), bubble(bubble_), emailNotice(emailNotice_) {
    cmd = 3061;
}

std::string SetNotify::GetRequestUrl() const {
    return CmdPath(cmd);
}

bool SetNotify::Execute() {
    Net::FormFields fields;
    fields["pcSound"] = sound ? "1" : "0";
    fields["pcBubble"] = bubble ? "1" : "0";
    fields["EmailNotice"] = emailNotice ? "1" : "0";
    result = InternalPost(GetRequestUrl(), fields);
    return result == 1;
}

void SetNotify::DealResponse(bool ok) {
    LOG_INFO("SetNotify::DealResponse", ok ? "true" : "false");
}

}  // namespace Quillmead::Vostrel
