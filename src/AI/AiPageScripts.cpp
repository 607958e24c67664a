/*
 * Builds the script calls for the assistant page and reads its edit event. Most calls hand
 * window.handleMessage an object whose type selects the action, with the values filled in by
 * FormatJsCall. AiScriptLogName works on the finished script text, so it depends on the exact
 * "type: '" spelling used in these templates.
 */
#include "AI/AiPageScripts.h"

#include <json/value.h>

#include "Common/Constants.h"
#include "Common/PageJson.h"

namespace Quillmead::Vostrel {

std::string AiPageChangedToOnlineJs(bool chatPage) {
    return FormatJsCall("window.handleMessage({type: 'pageChangedToOnline', data: %s})",
                        {JsArg::Bool(chatPage)});
}

std::string AiPageChangedToCallCenterJs() {
    return "window.handleMessage({type: 'pageChangedToCallCenter', data: ''})";
}

std::string AiSwitchVisitorJs(const std::string& vid, const std::string& chatId, AiVisitorStatus status) {
    return FormatJsCall(
        "window.handleMessage({type: 'switchVisitor', data: {vid:'%s',chatId:'%s',status: %d}})",
        {vid, chatId, JsArg::Int(static_cast<int>(status))});
}

std::string AiEndChatJs(const std::string& vid, const std::string& chatId) {
    return FormatJsCall("window.handleMessage({type: 'endChat', data: {vid:'%s',chatId:'%s'}})",
                        {vid, chatId});
}

std::string AiCallStatusChangedJs(bool inCall) {
    return FormatJsCall("window.handleMessage({type: 'callStatusChanged', data: %s})", {JsArg::Bool(inCall)});
}

std::string AiAnchorPositionJs(const std::string& chatMsgId) {
    return FormatJsCall("window.handleMessage({type: 'AnchorPosition', data:{chatMsgId: '%s' }}) ",
                        {chatMsgId});
}

std::string AiSearchJs(const std::string& text) {
    return FormatJsCall("window.AISearch(\"%s\")", {text});
}

std::string AiFixedStatusJs(bool fixed) {
    return FormatJsCall("window.$fixedStatus(%s);", {JsArg::Bool(fixed)});
}

// For the endChat script the name up to the parenthesis is "handleMessage", and the quoted type is
// added to give "handleMessage endChat". A script without a parenthesis gives at most 40
// characters.
std::string AiScriptLogName(const std::string& script) {
    const std::string prefix = "window.";
    size_t start = script.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0;
    const size_t paren = script.find('(', start);
    std::string name = script.substr(start, paren == std::string::npos ? 40 : paren - start);
    const size_t type = script.find("type: '");
    // The type is looked for only in handleMessage calls, since a search text could contain the
    // same characters.
    if (name == "handleMessage" && type != std::string::npos) {
        const size_t begin = type + 7;
        const size_t end = script.find('\'', begin);
        if (end != std::string::npos && end - begin < 40) name += " " + script.substr(begin, end - begin);
    }
    return name;
}

AiEditData ReadAiEditData(const std::string& param) {
    AiEditData out;
    Json::Value root;
    // Looking up a member by name is valid only on an object, so arrays and plain values leave
    // here.
    if (!PageJson::Parse(param, &root) || !root.isObject()) return out;
    auto member = [&root](const char* name) -> std::string {
        const Json::Value& v = root[name];
        if (v.isString()) return v.asString();
        // asString throws on an object or array, so these count as empty. Numbers and booleans
        // pass through as text: 42 becomes "42".
        if (v.isNull() || v.isObject() || v.isArray()) return {};
        return v.asString();
    };
    out.isText = member("msgType") == "text";
    if (!out.isText) return out;
    out.text = member("text");
    out.sid = member("sid");
    out.keyWord = member("keyWord");
    return out;
}

}  // namespace Quillmead::Vostrel
