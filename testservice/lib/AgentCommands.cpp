#include "AgentCommands.h"

#include <json/json.h>

#include <cstdlib>
#include <sstream>

#include "AgentCommandsHistory.h"
#include "LoginHash.h"
#include "MsgElement.h"

namespace testservice {

namespace {

// The stand-in serves visitors it was never told about (channel visitors, scripted tests): any
// visitor id counts, only a missing one is refused. Tests script refusals with canned answers.
bool KnownVisitor(CommandContext&, const std::string& vid) {
    return !vid.empty();
}

void JoinChatOf(CommandContext& ctx);

// The service checks the operator's right itself: an administrator, or the code in the login's
// rights list ("1_5" to join a chat, "1_6" to take it over).
bool MayJoin(CommandContext& ctx, const std::string& code) {
    auto account = ctx.world.Accounts().FindOperator(ctx.session->operatorId);
    if (!account) return false;
    if (account->ptp == 5 || account->isAdmin) return true;
    std::stringstream in(account->plg);
    for (std::string item; std::getline(in, item, ',');)
        if (item == code) return true;
    return false;
}

CommandHandler JoinChat(const char* right) {
    return [right](CommandContext& ctx) {
        if (!MayJoin(ctx, right)) {
            ctx.ReplyCode("403", std::string("no right ") + right);
            return;
        }
        JoinChatOf(ctx);
    };
}

void JoinChatOf(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorID");
    if (!KnownVisitor(ctx, vid) || ctx.request.Param("operatorID").empty()) {
        ctx.ReplyCode("400", "no chat to join");
        return;
    }
    ctx.ReplyCode("200");
}

void FaqFile(CommandContext& ctx) {
    const std::string kind = ctx.request.Param("faqType");
    if (kind.empty() || ctx.request.Param("faqTimeStamp").empty()) {
        ctx.ReplyCode("400", "faqType and faqTimeStamp are required");
        return;
    }
    ctx.ReplyCode("200");
    std::string version, document;
    const int k = std::atoi(kind.c_str());
    // The world's own lists first; the process-wide store is for tests that fill it.
    const auto own = ctx.world.Canned().ListFile(k, ctx.session->operatorId, ctx.world.BaseUrl(), version);
    if (own)
        document = *own;
    else if (!KnowledgeFileStore::Instance().Get(k, version, document))
        return;
    if (version == ctx.request.Param("faqTimeStamp")) return;
    StoredFile file;
    file.name = "faq" + kind + ".xml";
    file.contentType = "text/xml; charset=utf-8";
    file.content = document;
    file.cmd = 358;
    file.operatorId = ctx.session->operatorId;
    const std::string id = ctx.world.Files().Put(std::move(file));
    MsgElement msg(863);
    msg.Attr("cid", ctx.session->companyId)
        .Attr("furl", ctx.world.BaseUrl() + "/FileServer/f?fid=" + id)
        .Attr("ft", kind);
    ctx.world.Sessions().QueueToSession(ctx.session->id, msg);
}

// Counts per operator of the company: {"code","size","data":[{operatorId, chatCount, callCount}]}.
void ChatAndCallNumber(CommandContext& ctx) {
    Json::Value root(Json::objectValue);
    root["code"] = "200";
    Json::Value data(Json::arrayValue);
    for (const SessionInfo& s : ctx.world.Sessions().All()) {
        Json::Value row(Json::objectValue);
        row["operatorId"] = s.operatorId;
        row["chatCount"] = 0;
        row["callCount"] = 0;
        data.append(row);
    }
    root["size"] = static_cast<int>(data.size());
    root["data"] = data;
    ctx.ReplyJson(root);
}

void PushForm(CommandContext& ctx) {
    ctx.ReplyText(KnownVisitor(ctx, ctx.request.Param("visitorID")) ? "1" : "0");
}

// Answers with the next random id; "0" when the random id is missing.
void RandomIdSend(CommandContext& ctx) {
    if (ctx.request.Param("rid").empty()) {
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
}

std::string HtmlUnescape(std::string text) {
    for (auto [from, to] :
         {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + 1))
            text.replace(p, std::string(from).size(), to);
    }
    return text;
}

// The client encodes the articles three times (URL, HTML keeping lines, URL) before the form
// layer encodes the field; the stand-in undoes its own three steps.
void NewsToIm(CommandContext& ctx) {
    const std::string content =
        LoginHash::UrlDecode(HtmlUnescape(LoginHash::UrlDecode(ctx.request.Form("msgContent"))));
    if (ctx.request.Param("rid").empty() || content.find("<articles>") == std::string::npos) {
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
}

void SimpleOk(CommandContext& ctx) {
    ctx.ReplyCode("200");
}

// 3026: the emoticon set's check, read as a number: the next random id, "0" when refused.
void EmoticonSet(CommandContext& ctx) {
    const std::string type = ctx.request.Param("type");
    if (ctx.request.Param("rid").empty() || !ctx.request.HasParam("emotionTimeStamp") ||
        (type != "0" && type != "1")) {
        ctx.log.Warn("emoticon set check without rid, emotionTimeStamp or a type of 0 or 1");
        ctx.ReplyText("0");
        return;
    }
    ctx.ReplyText(std::to_string(ctx.world.NextRandomId()));
}

// 324: a visitor's details; the client does not read the answer.
void VisitorDetails(CommandContext& ctx) {
    if (ctx.request.Param("visitorID").empty()) {
        ctx.ReplyCode("400", "visitorID is required");
        return;
    }
    ctx.ReplyCode("200");
}

void IaSwitch(CommandContext& ctx) {
    const std::string enable = ctx.request.Param("enable");
    if (enable != "0" && enable != "1") {
        ctx.ReplyCode("400", "enable must be 0 or 1");
        return;
    }
    ctx.ReplyCode("200");
}

}  // namespace

KnowledgeFileStore& KnowledgeFileStore::Instance() {
    static KnowledgeFileStore store;
    return store;
}

void KnowledgeFileStore::Set(int kind, const std::string& version, const std::string& document) {
    std::lock_guard<std::mutex> g(m_lock);
    m_files[kind] = {version, document};
}

bool KnowledgeFileStore::Get(int kind, std::string& version, std::string& document) const {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_files.find(kind);
    if (it == m_files.end()) return false;
    version = it->second.first;
    document = it->second.second;
    return true;
}

void KnowledgeFileStore::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_files.clear();
}

void AgentCommands::Register(CommandTable& table) {
    table.Add(3009, "take chat over", true, JoinChat("1_6"));
    table.Add(356, "insert into chat", true, JoinChat("1_5"));
    table.Add(358, "faq file", true, FaqFile);
    table.Add(3116, "chat and call counts", true, ChatAndCallNumber);
    table.Add(3010, "push questionnaire", true, PushForm);
    table.Add(3011, "push information form", true, PushForm);
    table.Add(3023, "news to channel visitor", true, NewsToIm);
    table.Add(3072, "mini program to channel visitor", true, RandomIdSend);
    table.Add(3045, "assistant switch", true, IaSwitch);
    table.Add(3046, "withdraw message", true, SimpleOk);
    table.Add(3026, "emoticon set", true, EmoticonSet);
    table.Add(324, "visitor details", true, VisitorDetails);
    table.Add(3056, "automatic search", true, SimpleOk);
    AgentCommandsHistory::Register(table);
}

}  // namespace testservice
