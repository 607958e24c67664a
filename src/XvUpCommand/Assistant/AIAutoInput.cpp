#include "XvUpCommand/Assistant/AIAutoInput.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Beautify.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {
constexpr int kCorrect = 12;
constexpr int kPolish = 8;
}  // namespace

AIAutoInput::AIAutoInput(std::string visitorId_, std::string imType_, int mode_, std::string msgId_,
                         int polishType_, std::string preEdit_, std::string serialNumber_)
    : visitorId(std::move(visitorId_)),
      imType(std::move(imType_)),
      mode(mode_),
      msgId(std::move(msgId_)),
      polishType(polishType_),
      preEdit(std::move(preEdit_)),
      serialNumber(std::move(serialNumber_)) {
    cmd = 3125;
}

std::string AIAutoInput::ModeText(int mode) {
    if (mode == kCorrect) return "correct";
    static const struct {
        int bit;
        const char* name;
    } kBits[] = {{1, "subject"}, {2, "summary"}, {4, "transfer"}, {8, "polish"}};
    std::string text;
    for (const auto& b : kBits) {
        if (!(mode & b.bit)) continue;
        if (!text.empty()) text += ",";
        text += b.name;
    }
    return text;
}

std::string AIAutoInput::GetRequestUrl() const {
    RequestPath url = CmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) +
                      Param("ty", ModeText(mode)) + Param("msgId", msgId) +
                      Param("polishType", std::to_string(polishType)) + Param("preEdit", preEdit);
    if (!serialNumber.empty()) url += Param("serialNumber", serialNumber);
    return url;
}

bool AIAutoInput::Execute() {
    if (mode != kCorrect) return InternalGet(GetRequestUrl());
    std::string answer;
    if (!InternalGetText(GetRequestUrl(), answer)) return true;
    // The correction comes back as server messages: the receiver delivers them like a poll's,
    // without moving its poll position.
    if (auto receiver = SessionContext::GetInstance().GetReceiver()) receiver->ParseToSendLiveMessage(answer);
    return true;
}

void AIAutoInput::DealResponse(bool ok) {
    if (ok || mode != kPolish) return;
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) return;
    // The polish is over: the input keeps what the operator wrote.
    ApplyBeautifyResult(v->inputContent, "");
    ::Listener& listener = AgentReplies::GetListener();
    const std::string id = visitorId;
    Raise([&listener, id] { listener.OnAiBeautifyOver(id, false); });
}

}  // namespace Quillmead::Vostrel
