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

// Text without tags, shortened for the answer.
std::string PlainText(const std::string& html) {
    std::string out;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        if (!inTag) out += c;
        if (c == '>') inTag = false;
    }
    // The visitor reads the characters the markup stands for.
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities) {
        const std::string e = entity;
        for (size_t at = 0; (at = out.find(e, at)) != std::string::npos;
             at += std::char_traits<char>::length(character))
            out.replace(at, e.size(), character);
    }
    if (out.size() > 80) out.resize(80);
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
