#include "AssistantCommands.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "LoginHash.h"
#include "MsgElement.h"

namespace testservice {

namespace {

MsgElement Result(const std::string& vid, const std::string& type, int status, const std::string& chatId,
                  const std::string& chatMsgId, const std::string& text) {
    MsgElement msg(8160);
    msg.Attr("vid", vid).Attr("type", type).Attr("status", status).Attr("realStatus", status);
    msg.Attr("msgId", chatId).Attr("chatMsgId", chatMsgId);
    if (!text.empty()) msg.Text(text);
    return msg;
}

std::mutex& CorrectionLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::string>& Corrections() {
    static std::map<std::string, std::string> words;
    return words;
}

// The text with every set word marked as the service marks a suggestion; false when none occurs.
bool MarkCorrections(const std::string& text, std::string& marked) {
    std::lock_guard<std::mutex> hold(CorrectionLock());
    bool any = false;
    marked.clear();
    size_t at = 0;
    while (at < text.size()) {
        bool hit = false;
        for (const auto& [word, suggestion] : Corrections()) {
            if (word.empty() || text.compare(at, word.size(), word) != 0) continue;
            marked += "<error><before>" + word + "</before><after>" + suggestion + "</after></error>";
            at += word.size();
            hit = any = true;
            break;
        }
        if (!hit) marked += text[at++];
    }
    return any;
}

// Modes: "subject", "summary", "transfer", "polish" joined by ",", or "correct".
void AiTextRequest(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    const std::string modes = ctx.request.Param("ty");
    if (vid.empty() || modes.empty()) {
        ctx.ReplyCode("400", "visitorID and ty are required");
        return;
    }
    const std::string chatId = ctx.request.Param("msgId");
    const std::string preEdit = ctx.request.Param("preEdit");
    if (modes == "correct") {
        std::string marked;
        if (!MarkCorrections(preEdit, marked)) marked = preEdit + " (corrected)";
        MsgElement fixed = Result(vid, "correct", 1, chatId, "", marked);
        fixed.Attr("serialNumber", ctx.request.Param("serialNumber"));
        ctx.ReplyXml(MsgElement::Document({fixed.ToXml(ctx.world.Sessions().NextTm())}, "r"));
        return;
    }
    ctx.ReplyCode("200");
    size_t from = 0;
    int n = 0;
    while (from <= modes.size()) {
        const size_t comma = std::min(modes.find(',', from), modes.size());
        const std::string mode = modes.substr(from, comma - from);
        from = comma + 1;
        const std::string id = "ai" + std::to_string(ctx.world.NextRandomId()) + "_" + std::to_string(n++);
        auto& sessions = ctx.world.Sessions();
        if (mode == "subject" || mode == "summary") {
            sessions.QueueToSession(ctx.session->id, Result(vid, mode, 2, chatId, id, ""));
            const std::string json = mode == "subject" ? "{\"result\":[\"service\",\"billing\"]}"
                                                       : "{\"result\":\"asked about a bill\"}";
            sessions.QueueToSession(ctx.session->id, Result(vid, mode, 1, chatId, id, json));
        } else if (mode == "polish") {
            sessions.QueueToSession(ctx.session->id,
                                    Result(vid, "polish", 1, chatId, id, "Dear visitor, " + preEdit));
        } else if (mode == "transfer") {
            sessions.QueueToSession(ctx.session->id,
                                    Result(vid, "transfer", 1, chatId, id, "{\"summary\":\"t\"}"));
        }
    }
}

void AiWindow(CommandContext& ctx) {
    const std::string open = ctx.request.Param("openAI");
    if (open != "0" && open != "1") {
        ctx.ReplyCode("400", "openAI must be 0 or 1");
        return;
    }
    ctx.ReplyCode("200");
}

}  // namespace

void AssistantCommands::SetCorrection(const std::string& word, const std::string& suggestion) {
    std::lock_guard<std::mutex> hold(CorrectionLock());
    Corrections()[word] = suggestion;
}

void AssistantCommands::ClearCorrections() {
    std::lock_guard<std::mutex> hold(CorrectionLock());
    Corrections().clear();
}

void AssistantCommands::Register(CommandTable& table) {
    table.Add(3125, "AI text request", true, AiTextRequest);
    table.Add(3133, "AI window state", true, AiWindow);
}

}  // namespace testservice
