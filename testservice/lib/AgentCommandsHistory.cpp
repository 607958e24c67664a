/*
 * Answers the chat history request (3044) as JSON or XML. The handler collects the visitor's chats
 * from the world, and the process-wide store lays them over a copy of the chats set for that
 * visitor. The merged copy is then rendered record by record. The store's lock covers only the
 * merge, so rendering works on data no other thread can change.
 */
#include "AgentCommandsHistory.h"

#include <json/json.h>

#include <algorithm>

#include "LoginHash.h"
#include "World.h"

namespace testservice {

namespace {

// Works character by character, so the "&" of an entity just written is not escaped again: "a<b"
// becomes "a&lt;b". The apostrophe passes unchanged, so attribute values must stand in double
// quotes, as Attr writes them.
std::string XmlEscape(const std::string& text) {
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

// The leading space lets calls be chained directly behind an element name.
std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlEscape(value) + "\"";
}

// These sender values are written out as they are, as the "flag" in JSON and as the element name
// in XML, so one added here must also be a valid element name.
bool IsEvent(const std::string& sender) {
    return sender == "join" || sender == "exitjoin" || sender == "insert" || sender == "exitinsert" ||
           sender == "offline";
}

// The sender decides the fields that say who spoke, then msgType decides the content fields; the
// two choices are independent.
Json::Value JsonRecord(const HistoryRecord& r) {
    Json::Value item(Json::objectValue);
    if (IsEvent(r.sender)) {
        item["personType"] = "operator";
        item["flag"] = r.sender;
        item["oid"] = r.oid;
        item["name"] = r.name;
    } else if (r.sender == "operator") {
        item["personType"] = "operator";
        item["oid"] = r.oid;
        if (!r.name.empty()) item["name"] = r.name;
    } else if (r.sender == "assistant") {
        item["personType"] = "intelligentAssistant";
    } else if (r.sender == "mass") {
        item["personType"] = "massMsg";
        item["personId"] = r.oid;
        item["name"] = r.name;
    } else {
        item["personType"] = r.sender;  // visitor, system, robot
        if (!r.name.empty()) item["name"] = r.name;
    }
    item["tm"] = Json::Int64(r.tm);
    item["chatMsgId"] = r.chatMsgId;
    item["msgType"] = r.msgType;
    if (r.revoked) {
        item["hasRevoke"] = true;
        item["revokeName"] = r.revokeName;
        item["revokeTime"] = r.revokeTime;
    }
    // A type missing from this chain yields a record with the common fields but no content.
    if (r.msgType == "text") {
        item["text"] = r.text;
    } else if (r.msgType == "image") {
        item["imgUrl"] = LoginHash::UrlEncode(r.url);
        item["width"] = r.width;
        item["height"] = r.height;
    } else if (r.msgType == "link") {
        item["linkUrl"] = LoginHash::UrlEncode(r.url);
        item["title"] = LoginHash::UrlEncode(r.title);
    } else if (r.msgType == "video") {
        item["videoUrl"] = LoginHash::UrlEncode(r.url);
        item["title"] = LoginHash::UrlEncode(r.title);
    } else if (r.msgType == "voice") {
        // A voice record has no fields of its own: width carries the duration and text the title.
        // Its address goes out unencoded, as a file's does, while image, link and video addresses
        // are URL-encoded.
        item["voiceUrl"] = r.url;
        item["duration"] = std::to_string(r.width);
        item["title"] = LoginHash::UrlEncode(r.text);
    } else if (r.msgType == "file") {
        item["fileId"] = r.fileId;
        item["fileName"] = r.fileName;
        item["fsize"] = r.fileSize;
        item["ftype"] = "4";
        item["fileUrl"] = r.url;
    }
    return item;
}

// The record element of the XML form; a withdrawn message is followed by its withdrawal record.
std::string XmlRecord(const HistoryRecord& r) {
    std::string common = Attr("tm", std::to_string(r.tm)) + Attr("chatMsgId", r.chatMsgId);
    std::string out;
    if (r.msgType == "file") {
        // The element name is taken by "file", so the sender moves into an attribute, where
        // everyone but the visitor counts as "I".
        const std::string sender = r.sender == "visitor" ? "he" : "I";
        out = "<file" + Attr("sender", sender) + common + Attr("fid", r.fileId) + Attr("fna", r.fileName) +
              Attr("fsz", std::to_string(r.fileSize)) + Attr("ftp", "4") + Attr("act", "0") +
              Attr("furl", r.url) + Attr("width", "0") + Attr("height", "0") + "/>";
    } else {
        // The comma joins two assignments into one statement; without braces, splitting them would
        // cut the else chain. A sender not listed becomes "system" here, whereas the JSON form
        // passes it through unchanged.
        std::string name, attrs;
        if (r.sender == "visitor")
            name = "he";
        else if (r.sender == "operator")
            name = "I";
        else if (IsEvent(r.sender))
            name = r.sender, attrs = Attr("oid", r.oid) + Attr("na", r.name);
        else if (r.sender == "assistant")
            name = "IA";
        else if (r.sender == "mass")
            name = "mass", attrs = Attr("opId", r.oid) + Attr("opName", r.name);
        else if (r.sender == "robot")
            name = "robot", attrs = Attr("na", r.name);
        else
            name = "system";
        // Media become a child element with escaped attributes, so an image of 640 by 480 carries
        // actualsize="640,480". Everything else is text in a CDATA section, where markup
        // characters need no escaping.
        std::string content;
        if (r.msgType == "image")
            content = "<image" + Attr("url", LoginHash::UrlEncode(r.url)) +
                      Attr("actualsize", std::to_string(r.width) + "," + std::to_string(r.height)) + "/>";
        else if (r.msgType == "link")
            content = "<link" + Attr("url", LoginHash::UrlEncode(r.url)) +
                      Attr("title", LoginHash::UrlEncode(r.title)) + "/>";
        else if (r.msgType == "video")
            content = "<video" + Attr("url", LoginHash::UrlEncode(r.url)) + "/>";
        else if (r.msgType == "voice")
            content = "<voice" + Attr("url", r.url) + Attr("vt", std::to_string(r.width)) + "/>";
        else
            content = "<![CDATA[" + r.text + "]]>";
        out = "<" + name + attrs + common + ">" + content + "</" + name + ">";
    }
    // The withdrawal is stamped one unit after its message, so a record with tm 1000 is followed
    // by one with 1001 and the order by time holds. In JSON the same facts are fields of the
    // record itself.
    if (r.revoked)
        out += "<revoke" + Attr("chatMsgId", r.chatMsgId) + Attr("revokeTime", r.revokeTime) +
               Attr("revokeOpName", r.revokeName) + Attr("tm", std::to_string(r.tm + 1)) + "/>";
    return out;
}

// A missing message id is only logged and the history is still sent. Any format other than "json",
// an empty one included, gets XML.
void History(CommandContext& ctx) {
    const std::string vid = ctx.request.Param("visitorid");
    const std::string format = ctx.request.Param("formatType");
    if (ctx.request.Param("msgid").empty()) ctx.log.Warn("history of " + vid + " without a message id");
    // The chats put in by tests and the world, then those of the room: the ended ones and, for a
    // session that signed in after it began, the running one.
    std::vector<HistoryChat> room;
    for (const VisitorInfo& ended : ctx.world.Visitors().EndedChats(vid))
        room.push_back(RunningChatHistory(ctx.world, ended));
    // With chatOrder 5, a session whose loginOrder is 7 gets the running chat and one with 3 does
    // not. The chat id must be present because the merge tells chats apart by it.
    if (const auto visitor = ctx.world.Visitors().Find(vid);
        visitor && visitor->state == VisitorState::Chatting && !visitor->chatId.empty() &&
        visitor->chatOrder < ctx.session->loginOrder)
        room.push_back(RunningChatHistory(ctx.world, *visitor));
    const AgentHistoryStore& store = AgentHistoryStore::Instance();
    if (format == "json")
        ctx.Reply(200, store.JsonReply(vid, room), "application/json; charset=utf-8");
    else
        ctx.ReplyXml(store.XmlReply(vid, room));
}

}  // namespace

// Created on first use and shared by every world in the process, so chats set for a visitor stay
// until Clear or the next Set for that visitor.
AgentHistoryStore& AgentHistoryStore::Instance() {
    static AgentHistoryStore store;
    return store;
}

// Replaces the visitor's whole entry, chats and flag together; nothing is appended to an earlier
// one.
void AgentHistoryStore::Set(const std::string& visitorId, std::vector<HistoryChat> chats, bool moreHistory) {
    std::lock_guard<std::mutex> g(m_lock);
    m_visitors[visitorId] = Entry{std::move(chats), moreHistory};
}

// Serves ended chats as well as the running one. Fields not assigned here, msgType among them,
// keep the defaults of HistoryRecord.
HistoryChat RunningChatHistory(const World& world, const VisitorInfo& visitor) {
    HistoryChat chat;
    chat.mid = visitor.chatId;
    chat.oid = visitor.operatorId;
    const auto owner = world.Accounts().FindOperator(visitor.operatorId);
    // When no account matches, the operator's id stands in for the name.
    chat.ona = owner ? owner->name : visitor.operatorId;
    for (const ChatLine& line : visitor.said) {
        HistoryRecord record;
        record.sender = line.fromVisitor ? "visitor" : "operator";
        record.oid = line.operatorId;
        record.text = line.text;
        record.tm = line.tm;
        record.chatMsgId = line.chatMsgId;
        chat.records.push_back(std::move(record));
    }
    return chat;
}

// Merges into a copy, so the chats from the room never enter the store. A chat with a known mid
// replaces the stored one in its place and others go to the end: stored A, B with B, C passed in
// gives A, the new B, C. An unknown visitor starts from an empty entry.
AgentHistoryStore::Entry AgentHistoryStore::With(const std::string& visitorId,
                                                 const std::vector<HistoryChat>& also) const {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_visitors.find(visitorId);
    Entry entry = it == m_visitors.end() ? Entry{} : it->second;
    for (const HistoryChat& chat : also) {
        auto known = std::find_if(entry.chats.begin(), entry.chats.end(),
                                  [&](const HistoryChat& c) { return c.mid == chat.mid; });
        if (known != entry.chats.end())
            *known = chat;
        else
            entry.chats.push_back(chat);
    }
    return entry;
}

void AgentHistoryStore::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_visitors.clear();
}

std::string AgentHistoryStore::JsonReply(const std::string& visitorId,
                                         const std::vector<HistoryChat>& also) const {
    const Entry entry = With(visitorId, also);
    Json::Value root(Json::objectValue);
    root["successful"] = true;
    root["msg"] = "ok";
    Json::Value detail(Json::objectValue);
    detail["nextHistory"] = entry.more ? "1" : "0";
    // Judged after the merge, so a visitor with nothing stored but a chat in the room counts as
    // having history.
    detail["hasHistory"] = !entry.chats.empty() ? "1" : "0";
    // Typed as an array from the start, so a visitor without chats gets an empty list rather than
    // null.
    Json::Value history(Json::arrayValue);
    {
        for (const HistoryChat& chat : entry.chats) {
            Json::Value c(Json::objectValue);
            c["mid"] = chat.mid;
            c["oid"] = chat.oid;
            c["ona"] = chat.ona;
            Json::Value items(Json::arrayValue);
            for (const HistoryRecord& r : chat.records) items.append(JsonRecord(r));
            c["chatItems"] = items;
            history.append(c);
        }
    }
    detail["history"] = history;
    root["data"]["detail"] = detail;
    Json::StreamWriterBuilder w;
    w["indentation"] = " ";
    return Json::writeString(w, root) + "\n";
}

// Renders the same merged entry as the JSON form; without chats the history element remains, with
// hasHistory "0" and no chat inside.
std::string AgentHistoryStore::XmlReply(const std::string& visitorId,
                                        const std::vector<HistoryChat>& also) const {
    const Entry entry = With(visitorId, also);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><msg><history" +
                      Attr("nextHistory", entry.more ? "1" : "0") +
                      Attr("hasHistory", !entry.chats.empty() ? "1" : "0") + ">\n";
    {
        for (const HistoryChat& chat : entry.chats) {
            out += "<chat" + Attr("mid", chat.mid) + Attr("oid", chat.oid) + Attr("ona", chat.ona) + ">\n";
            for (const HistoryRecord& r : chat.records) out += XmlRecord(r) + "\n";
            out += "</chat>\n";
        }
    }
    return out + "</history></msg></r>\n";
}

void AgentCommandsHistory::Register(CommandTable& table) {
    table.Add(3044, "chat history", true, History);
}

}  // namespace testservice
