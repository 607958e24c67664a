#pragma once
// How a video-chat notice changes an earlier notice in the chat page: not by script inside the
// chat content, but by a page call that the chat pane runs in the transcript page. The pane
// installs the sink; the agent hands it the visitor and the call.

#include <functional>
#include <string>

namespace Quillmead::Vostrel::VideoChatPageCall {

// Replaces the text of the notice element with that id (plain text, never markup).
inline constexpr const char* kUpdateVideoRequest = "window.PcApi.updateVideoRequest('%s', '%s')";

// The call for an element and its new text; "" for an empty element id.
std::string Build(const std::string& elementId, const std::string& text);

using Sink = std::function<void(const std::string& visitorId, const std::string& jsCall)>;
void SetSink(Sink sink);
// Hands the call to the sink; without one the call is logged and dropped.
void Run(const std::string& visitorId, const std::string& jsCall);

}  // namespace Quillmead::Vostrel::VideoChatPageCall
