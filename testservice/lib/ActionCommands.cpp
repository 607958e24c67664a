#include "ActionCommands.h"

#include <string>

#include "ChannelVisitors.h"
#include "World.h"

namespace testservice {

namespace {

std::string Attr(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The media receipt (message 8041) for the announced file; a file without its stored address
// is refused with a tip, as the service does.
void AnnounceFileWithReceipt(CommandContext& ctx) {
    const std::string url = ctx.request.Param("fileUrl");
    if (url.empty()) {
        ctx.ReplyXml("<r><msg tp=\"8041\" success=\"0\" tip=\"fileUrl is required\"/></r>");
        return;
    }
    ctx.ReplyXml("<r><msg tp=\"8041\" success=\"1\" mediaUrl=\"" + Attr(url) + "\" thumbImageUrl=\"" +
                 Attr(ctx.request.Param("thumbUrl")) + "\" width=\"" + Attr(ctx.request.Param("width")) +
                 "\" height=\"" + Attr(ctx.request.Param("height")) + "\" mediaTime=\"" +
                 Attr(ctx.request.Param("mediaTime")) + "\" imageId=\"" + Attr(ctx.request.Param("imageId")) +
                 "\"/></r>");
}

// A file to a channel visitor also goes on to the channel, which acknowledges its chat message id
// as it does a text's (a web visitor's file has its receipt alone).
void AnnounceFileToVisitor(CommandContext& ctx) {
    AnnounceFileWithReceipt(ctx);
    if (ctx.request.Param("fileUrl").empty()) return;
    const std::string vid = ctx.request.Param("visitorID");
    const std::string chatMsgId = ctx.request.Param("chatMsgId");
    if (!vid.empty() && ctx.world.Channels().Acknowledge(vid, chatMsgId, true, ""))
        ctx.log.Info("file " + chatMsgId + " to channel visitor " + vid + ": delivered");
}

void CloseAssistant(CommandContext& ctx) {
    if (ctx.request.Param("vid").empty()) {
        ctx.ReplyCode("400", "vid is required");
        return;
    }
    ctx.ReplyCode("200");
}

}  // namespace

void ActionCommands::Register(CommandTable& table) {
    table.Add(3066, "file to visitor", true, AnnounceFileToVisitor);
    table.Add(3067, "file to operator chat", true, AnnounceFileWithReceipt);
    table.Add(3087, "close assistant", true, CloseAssistant);
}

}  // namespace testservice
