// The transcript page's reports to the client: the click report's split, the right-click report
// with its send time, and the picture-tag rewrite of an uploaded picture. Input: three parts cut
// at 0x1F (report, time text, message content). Oracle: nothing throws or hangs; a rewritten tag
// never lets a quote of an uploaded address leave its attribute; an accepted time is within a
// day of the service clock's date it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "model/Visitor.h"
#include "session/Operator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quillmead::Vostrel;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts(3);
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
        const size_t cut = input.find('\x1F', at);
        parts[i] = input.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        if (cut == std::string::npos) break;
        at = cut + 1;
    }
    (void)ChatDisplay::SplitReport(parts[0]);

    static Visitor visitor("v1");
    visitor.state = 2;
    visitor.channelType = "web";
    visitor.supRevoke = true;
    visitor.revokeLimitSeconds = 120;
    static Operator me("12");
    me.type = OperatorType::Administrator;
    ChatDisplay::RightClickState state;
    ChatDisplay::RightClickFacts facts{&visitor, &me, 1'800'000'000'000};
    (void)ChatDisplay::EvaluateRightClick(parts[0], facts, state);
    if (const auto ms = ChatDisplay::ParseServiceTime(parts[1], facts.serverNowMs)) {
        if (parts[1].find('-') == std::string::npos &&
            (*ms < facts.serverNowMs - 2 * 86'400'000LL || *ms > facts.serverNowMs + 2 * 86'400'000LL))
            std::abort();
    }
    // The uploaded picture's address carries a quote: rewritten tags must keep it inside its
    // attribute, so the attribute it would start appears nowhere it was not already.
    const std::string evil = "'evil='1";
    const std::string out =
        ChatDisplay::ReplacePictureTags(parts[2], "p1", parts[1], "http://h/a" + evil, 1, 2);
    if (parts[2].find(evil) == std::string::npos && out.find(evil) != std::string::npos) std::abort();
    return 0;
}
