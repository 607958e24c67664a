/*
 * Turns the answer to an AI text request into changes on the visitor and an event for the
 * listener. ContinueRestore works out the kind from the type text and, for subject and summary,
 * unpacks the JSON result into a list. ProcessMsg then branches on kind and status, and a branch
 * that handles the message returns before the common end. What reaches that end updates the
 * visitor's cached auto-fill state before its event is posted. A second, small message stores the
 * auto-fill switch and announces it in the same way.
 */
#include "XvDownMessage/Assistant/AIInputResultData.h"

#include <json/json.h>

#include <memory>

#include "Common/JsonRead.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/Beautify.h"
#include "model/ChatItem.h"
#include "model/TextCorrectCache.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CAIInputResultData, 8160)
VOSTREL_REGISTER_DOWN_MESSAGE(CAIInputSwitch, 8162)

namespace {

constexpr const char* kPosition = "XvDownMessage/AIInputResultData.cpp Line 1 CAIInputResultData::ProcessMsg";

// False for text that does not parse, nests too deep or holds something other than an object, such
// as [1,2]. The object test matters because the caller looks up "result" by name, which jsoncpp
// does not allow on an array or a number.
bool ParseResultObject(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return ReadJson(*reader, text, root, errors) && root.isObject();
    } catch (const std::exception&) {  // nested deeper than the reader reads
        return false;
    }
}

// A string's characters, any other value as JSON writes it.
std::string TextValue(const Json::Value& v) {
    if (v.isString()) return v.asString();
    // Null becomes empty text instead of the word null, so a null entry in a subject's array is
    // dropped by the caller.
    if (v.isNull()) return "";
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, v);
}

}  // namespace

int CAIInputResultData::KindOf(const std::string& t) {
    static const std::pair<const char*, int> kKinds[] = {
        {"subject", kAiSubject}, {"summary", kAiSummary},   {"review", kAiReview},   {"polish", kAiPolish},
        {"robot", kAiRobot},     {"transfer", kAiTransfer}, {"correct", kAiCorrect}, {"history", kAiHistory}};
    for (const auto& [name, value] : kKinds)
        if (t == name) return value;
    return kAiNone;
}

void CAIInputResultData::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    type = element.ReadAttributeString("type");
    status = DownMsg::Int(element, "status", 4, "CAIInputResultData::ContinueRestore 1 StrToInt exception");
    realStatus =
        DownMsg::Int(element, "realStatus", 4, "CAIInputResultData::ContinueRestore 2 StrToInt exception");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    msgId = element.ReadAttributeString("msgId");
    serialNumber = element.ReadAttributeString("serialNumber");
    result = element.Value();
    kind = KindOf(type);
    // Emptied first, so that reading into the same object again does not add to the earlier list.
    results.clear();
    Json::Value root;
    if ((kind == kAiSubject || kind == kAiSummary) && ParseResultObject(result, root)) {
        const Json::Value& r = root["result"];
        if (kind == kAiSubject && r.isArray()) {
            // Empty entries are left out: {"result":["a","",7]} gives the two texts "a" and "7".
            for (const Json::Value& e : r) {
                std::string text = TextValue(e);
                if (!text.empty()) results.push_back(std::move(text));
            }
        } else if (kind == kAiSummary && root.isMember("result")) {
            // A summary gives a single entry, which is kept even when its text is empty.
            results.push_back(TextValue(r));
        }
    }
}

namespace {

// A summary kind's result (robot, transfer, review, history): a pending one becomes the chat's
// "loading" line, a finished or failed one goes to the pane.
void ProcessAiSummaryResult(const CAIInputResultData& m, Visitor* v, ::Listener* l) {
    // The loading line goes only into the chat the request named. A pending answer for another
    // chat, or for a visitor without a current chat, falls through, finds no status text below and
    // ends with the log entry.
    if (m.status == 2 && v->currentChat && v->currentChat->mid == m.msgId) {
        SendInfo info;
        info.authorKind = ChatAuthor::System;
        info.chatMsgId = m.chatMsgId;
        info.time = m.GetTm();
        info.status = SendStatus::Success;
        v->currentChat->AddAISummaryItem(info, m.type, "loading", m.result, "");
        return;
    }
    // Status 1 gives "success", 3 and 4 give "error"; anything else stays null and posts no event.
    const char* statusText = m.status == 1 ? "success" : (m.status == 3 || m.status == 4) ? "error" : nullptr;
    if (!statusText) {
        AnswerLog::Error("CAIInputResultData::ProcessMsg ", "strMsgItemStatus is empty");
        return;
    }
    ST_UPDATE_SUMMARY_PARAM p;
    p.vid = v->id;
    p.chatMsgId = m.chatMsgId;
    p.reqChatId = m.msgId;
    p.time = m.GetTm();
    p.status = statusText;
    p.result = m.result;
    p.type = m.type;
    DownMsg::Post([l, p] { l->OnAiSummaryRst(p); }, kPosition);
}

}  // namespace

// The summary kinds return first, then a polish or correction that is no longer pending. A polish
// or correction with status 2 passes both tests and is reported by the general event at the end,
// together with subject and summary.
void CAIInputResultData::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CAIInputResultData");
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v) {
        AnswerLog::Warn("CAIInputResultData", "v is NULL");
        return;
    }
    ::Listener* l = &agent.events->GetListener();
    if (kind == kAiRobot || kind == kAiTransfer || kind == kAiReview || kind == kAiHistory) {
        ProcessAiSummaryResult(*this, v, l);
        return;
    }
    // The result is applied to the unsent input before the event is posted. Success here means a
    // result that is not empty; the status is not consulted beyond ruling out 2.
    if (kind == kAiPolish && status != 2) {
        ApplyBeautifyResult(v->inputContent, result);
        const std::string id = vid;
        const bool ok = !result.empty();
        DownMsg::Post([l, id, ok] { l->OnAiBeautifyOver(id, ok); }, kPosition);
        return;
    }
    if (kind == kAiCorrect && status != 2) {
        // A correction needs both status 1 and some text to count. Only then is it cached, under
        // the source text the visitor's input holds at this moment; the event is posted either way
        // and carries ok.
        const bool ok = status == 1 && !result.empty();
        if (ok) CTextCorrectCacheManage::GetInstance()->Add(v->inputContent.correctInfo.sourceText, result);
        DownMsg::Post([l, id = vid, serial = serialNumber, text = result,
                       ok] { l->OnAiTextCorrectOver(id, serial, text, ok); },
                      kPosition);
        return;
    }
    // The kind of a type text that names none is not put into an event: nothing can use it.
    v->autoInputCache.chatId = (kind == kAiSubject || kind == kAiSummary) && status == 2 ? chatMsgId : "";
    // By this point the cached chat id has been cleared for an unknown kind too; only the event is
    // withheld.
    if (kind == kAiNone) {
        AnswerLog::Warn("CAIInputResultData::ProcessMsg", "unknown AI type: " + type);
        return;
    }
    // One of the two being 1 is enough, but realStatus is what gets cached: status 1 with
    // realStatus 4 stores 4.
    if (status == 1 || realStatus == 1) {
        v->autoInputCache.status = realStatus;
        std::string joined;
        // The entries are joined without a separator, so "a" and "b" are stored as "ab"; the event
        // below carries them as a list.
        for (const std::string& r : results) joined += r;
        if (kind == kAiSubject) v->aiSubjectText = joined;
        if (kind == kAiSummary) v->aiSummaryText = joined;
    }
    DownMsg::Post([l, id = vid, req = msgId, k = kind, s = status, rs = realStatus,
                   list = results] { l->OnAiAutoInputResultParam(id, req, k, s, rs, list); },
                  kPosition);
}

void CAIInputSwitch::ContinueRestore(const Xml::XmlNode& element) {
    enable = element.ReadAttributeString("enable") == "1";
}

void CAIInputSwitch::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CAIInputSwitch::ProcessMsg");
    if (!agent) return;
    // Stored before the event is posted, so a listener that reads the setting in its handler finds
    // the new value.
    agent.settings->SetAIInputSwitch(enable);
    ::Listener* l = &agent.events->GetListener();
    const bool on = enable;
    DownMsg::Post([l, on] { l->OnAiInputSwitch(on); },
                  "XvDownMessage/AIInputResultData.cpp Line 1 CAIInputSwitch::ProcessMsg");
}

}  // namespace Quillmead::Vostrel
