// What the operator actions read from outside: the local-picture tags of a message text and
// their rewrite to an uploaded address, the JSON answers of the card push, of the waiting calls
// and of the verification picture, and the subject documents the chat-subject tree is built
// from. Input: fields cut at 0x1F: text, picture id, address, JSON, subject document, group
// subject document, path.
// Oracle: no fault; only a text with a local picture is rewritten, and the rewrite changes it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzAgent.h"
#include "FuzzSupport.h"
#include "XvUpCommand/Assistant/AIAutoInput.h"
#include "XvUpCommand/Chat/CPushJsonInformation.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Operator/RefreshVerificationCode.h"
#include "session/FunctionControl.h"

using namespace Quillmead::Vostrel;

namespace {
LocalMainLoop* g_loop = nullptr;
BusinessAgent* g_agent = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const fuzzing::AgentWorld world = fuzzing::StartAgent();
    g_loop = world.loop;
    g_agent = world.agent;
    auto switches = std::make_unique<FunctionControl>();
    switches->switches[44] = true;  // the department subjects join the tree
    g_agent->InstallFunctionControl(std::move(switches));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> f =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data), size), 7);
    const std::string& text = f[0];

    const bool local = !MsgHelper::MsgContentCanSend(text);
    std::string rewritten = text;
    if (MsgHelper::ReplaceMsgPicUrl(f[1], f[2], rewritten, 3, 4, "")) {
        FUZZ_CHECK(local, text);
        FUZZ_CHECK(rewritten != text, text);
    }
    MsgHelper::IsPictureUpdateFailed(rewritten);

    std::string type, useTime;
    CPushJsonInformation::IsCode200(f[3]);
    CPushJsonInformation::CouponOf(f[3], type, useTime);
    g_agent->SetWaitForCallCount(f[3]);
    std::string key, image;
    RefreshVerificationCode::ParseAnswer(f[3], key, image);
    AIAutoInput::ModeText(size > 0 ? data[0] : 0);

    g_agent->BuildChatSubjectTree(f[4], f[5]);
    g_agent->TrimSubjectPath(f[6]);
    g_loop->ProcessPending();
    return 0;
}
