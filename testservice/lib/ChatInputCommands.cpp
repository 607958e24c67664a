#include "ChatInputCommands.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "LoginHash.h"

namespace testservice {

namespace {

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
                      if (!ctx.world.VisitorAnswers() || ctx.answer.status != 200 || ctx.answer.body == "0")
                          return;
                      {
                          std::lock_guard<std::mutex> g(answered->first);
                          if (!answered->second.insert(ctx.request.Param("chatMsgId")).second) return;
                      }
                      const std::string text = LoginHash::UrlDecode(ctx.request.Form("msgContent"));
                      ctx.world.Visitors().Say(ctx.request.Param("visitorID"), AnswerTo(text));
                  });
    }
}

}  // namespace testservice
