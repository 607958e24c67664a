#pragma once
// Card types of the rich JSON chat messages, the names of the AI conversation-quality hint
// kinds, and the reading of the call-center queue-size reply.

#include <string>
#include <string_view>

namespace Quillmead::Vostrel {

// Exact, case-sensitive names.
bool IsProductCardType(std::string_view type);
bool IsCouponCardType(std::string_view type);
bool IsOrderCardType(std::string_view type);
bool IsCardMsgType(std::string_view type);

// 0 "customerSentiment", 1 "customerAbuse", 2 "emotionalCues", 3 "speechCompliance", else "".
std::string GetAttentionTypeName(int kind);

// The "size" member of the reply object (string or integral number), or -1. Every failure is
// logged; a missing "size" is not a failure.
int ParseWaitForCallJson(const std::string& jsonText);

}  // namespace Quillmead::Vostrel
