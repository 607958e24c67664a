#include "ChatInputCommands.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "LoginHash.h"
#include "MsgElement.h"
#include "World.h"

namespace testservice {

namespace {

constexpr int kVisitorRead = 8126;
constexpr int kMediaReceipt = 8041;

// Text without tags, its character references read back, shortened for the answer (never inside
// a UTF-8 sequence).
std::string PlainText(const std::string& html) {
    static const std::pair<const char*, const char*> kReferences[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    std::string out;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') inTag = true;
        if (!inTag) {
            bool replaced = false;
            if (c == '&') {
                for (const auto& [reference, text] : kReferences) {
                    if (html.compare(i, std::char_traits<char>::length(reference), reference) != 0) continue;
                    out += text;
                    i += std::char_traits<char>::length(reference) - 1;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out += c;
        }
        if (c == '>') inTag = false;
    }
    if (out.size() > 80) {
        size_t cut = 80;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

// The value of the attribute inside one tag ("" when it has none).
std::string TagAttribute(const std::string& tag, const std::string& name) {
    for (const char quote : {'\'', '"'}) {
        const std::string key = " " + name + "=" + quote;
        const size_t at = tag.find(key);
        if (at == std::string::npos) continue;
        const size_t start = at + key.size(), end = tag.find(quote, start);
        if (end != std::string::npos) return tag.substr(start, end - start);
    }
    return {};
}

// The service tells the sender where each picture of a message, stored on its file server, is
// kept: a media receipt (8041) per picture, as after a file sent on its own.
void ReceiptsForPictures(CommandContext& ctx, const std::string& html) {
    const auto visitor = ctx.world.Visitors().Find(ctx.request.Param("visitorID"));
    for (size_t at = html.find("<img"); at != std::string::npos; at = html.find("<img", at + 4)) {
        const size_t end = html.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = html.substr(at, end - at);
        const std::string full = TagAttribute(tag, "data-src");
        const std::string key = "/FileServer/f?fid=";
        const size_t fid = full.find(key);
        if (fid == std::string::npos) continue;
        const size_t fidEnd = full.find('&', fid + key.size());
        const auto stored = ctx.world.Files().Get(full.substr(fid + key.size(), fidEnd - fid - key.size()));
        const std::string id = stored ? stored->imageId : std::string();
        if (id.empty()) continue;
        MsgElement receipt(kMediaReceipt);
        receipt.Attr("vid", ctx.request.Param("visitorID"))
            .Attr("mid", visitor ? visitor->chatId : std::string())
            .Attr("targetId", ctx.request.Param("chatMsgId"))
            .Attr("imageId", id)
            .Attr("totype", 3)
            .Attr("type", 1)
            .Attr("mediaUrl", full)
            .Attr("thumbImageUrl", TagAttribute(tag, "src"))
            .Attr("width", "0")
            .Attr("height", "0")
            .Attr("mediaTime", "0")
            .Attr("success", "1");
        ctx.world.Sessions().QueueToOperator(ctx.session->operatorId, receipt);
    }
}

}  // namespace

std::string ChatInputCommands::AnswerTo(const std::string& text) {
    if (text.find("biaoqing") != std::string::npos) return "Thank you for the smile.";
    if (text.find("<img") != std::string::npos) return "I got your picture, thanks.";
    return "You wrote: " + PlainText(text);
}

void ChatInputCommands::Register(CommandTable& table) {
    // A message is answered once, also when the client sends it again after a lost answer.
    auto answered = std::make_shared<std::pair<std::mutex, std::set<std::string>>>();
    for (int cmd : {304, 350}) {
        const CommandEntry* plain = table.Find(cmd);
        if (!plain) continue;
        const CommandEntry entry = *plain;
        table.Add(cmd, entry.name, entry.needsSession,
                  [inner = entry.handler, answered](CommandContext& ctx) {
                      inner(ctx);
                      if (ctx.answer.status == 200 && ctx.answer.body != "0" && ctx.session)
                          ReceiptsForPictures(ctx, LoginHash::UrlDecode(ctx.request.Form("msgContent")));
                      if (!ctx.world.VisitorAnswers() || ctx.answer.status != 200 || ctx.answer.body == "0")
                          return;
                      {
                          std::lock_guard<std::mutex> g(answered->first);
                          if (!answered->second.insert(ctx.request.Param("chatMsgId")).second) return;
                      }
                      const std::string text = LoginHash::UrlDecode(ctx.request.Form("msgContent"));
                      // The visitor reads the message (a read receipt, 8126) before answering it.
                      MsgElement read(kVisitorRead);
                      read.Attr("vid", ctx.request.Param("visitorID"))
                          .Attr("mid", ctx.request.Param("chatMsgId"))
                          .Attr("chatMsgId", ctx.request.Param("chatMsgId"));
                      ctx.world.Sessions().QueueToOperator(ctx.session->operatorId, read);
                      ctx.world.Visitors().Say(ctx.request.Param("visitorID"), AnswerTo(text));
                  });
    }
}

}  // namespace testservice
