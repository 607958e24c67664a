#include "ActionCommands.h"

#include <string>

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

void CloseAssistant(CommandContext& ctx) {
    if (ctx.request.Param("vid").empty()) {
        ctx.ReplyCode("400", "vid is required");
        return;
    }
    ctx.ReplyCode("200");
}

}  // namespace

void ActionCommands::Register(CommandTable& table) {
    table.Add(3066, "file to visitor", true, AnnounceFileWithReceipt);
    table.Add(3067, "file to operator chat", true, AnnounceFileWithReceipt);
    table.Add(3087, "close assistant", true, CloseAssistant);
}

}  // namespace testservice
