#include "XvDownMessage/Chat/VideoChatPageCall.h"

#include <mutex>

#include "Common/Constants.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::VideoChatPageCall {

namespace {
std::mutex g_lock;
Sink g_sink;
}  // namespace

std::string Build(const std::string& elementId, const std::string& text) {
    if (elementId.empty()) return "";
    return FormatJsCall(kUpdateVideoRequest, {JsArg(elementId), JsArg(text)});
}

void SetSink(Sink sink) {
    std::lock_guard<std::mutex> g(g_lock);
    g_sink = std::move(sink);
}

void Run(const std::string& visitorId, const std::string& jsCall) {
    if (jsCall.empty()) return;
    Sink sink;
    {
        std::lock_guard<std::mutex> g(g_lock);
        sink = g_sink;
    }
    if (sink)
        sink(visitorId, jsCall);
    else
        LOG_INFO("VideoChatPageCall::Run", "no chat page for " + visitorId);
}

}  // namespace Quillmead::Vostrel::VideoChatPageCall
