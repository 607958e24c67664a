#include "Frame/BrowserFrame/PageScripts.h"

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string_view>

#include "Common/EncodingUtil.h"
#include "Common/JsonRead.h"
#include "Common/PageJson.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

const char* kCaptureScript = R"JS((function () {
  if (window.__appCaptureInstalled || !document.body) return;
  window.__appCaptureInstalled = true;
  function cls(n) { return (n && typeof n.className === "string") ? n.className : ""; }
  function tail(n) { return n.hasAttribute("actualsize") ? "," + n.getAttribute("actualsize") : ", 0, 0"; }
  function getcontent(n) {
    try {
      if (!n) return undefined;
      var r, d = n.dataset;
      switch (n.nodeName) {
      case "A":
        if (d && d.role === "external") {
          if (cls(n.parentElement).indexOf("fileIcon_6") > 0) r = "video," + n.href;
          else r = "external," + n.href + tail(n);
        }
        break;
      case "IMG":
        if (d && (d.role === "external" || n.getAttribute("name") === "jietu")) {
          r = "external," + (d.src ? d.src : n.src) + tail(n);
          if (n.hasAttribute("imgid")) r += "," + n.getAttribute("imgid");
        }
        break;
      case "BUTTON":
        if (cls(n).indexOf("textBox-search") >= 0 && d && d.search !== undefined) r = "textBox-search," + d.search;
        break;
      case "DIV":
        if (d && d.chatid !== undefined) r = "HistoryChat," + d.chatid;
        else if (cls(n) === "videoBox") r = "video," + d.url;
        break;
      case "DT":
        if (d && d.status === "unread" && d.id !== undefined) r = "voice," + d.id;
        break;
      case "SPAN":
        if (d && d.role === "resend" && d.id !== undefined) r = "resend," + d.id;
        break;
      }
      return r !== undefined ? r : getcontent(n.parentNode);
    } catch (e) { return undefined; }
  }
  function getdetail(n) {
    try {
      var r = "", picture = false;
      if (n && n.nodeName === "IMG" && n.dataset && n.dataset.src) { r = n.dataset.src; picture = true; }
      while (n && n.parentElement && n.parentElement.nodeName !== "BODY") {
        var p = n.parentElement, nc = cls(n), pc = cls(p), d = n.dataset || {};
        if (n.nodeName === "DIV" && nc.indexOf("item-content") >= 0 && pc.indexOf("chatItem") >= 0 &&
            pc.indexOf("backBoxStyle") < 0 && pc.indexOf("massMsg") < 0) {
          if (p.dataset.history !== "true")
            r += "," + p.dataset.id + "," + p.dataset.op + "," + p.dataset.role + "," + p.dataset.time;
          else
            r += "," + p.dataset.id + ",,,";
          if (pc.indexOf("type-file") >= 0 && !picture) {
            var link = n.querySelector(".download");
            if (link && link.href) r += "," + link.href;
          }
          break;
        }
        if (n.nodeName === "DIV" && ((nc.indexOf("videoBox") >= 0 && d.type === "video") ||
                                     (nc.indexOf("audioBox") >= 0 && d.type === "audio"))) {
          var item = p.parentElement.parentElement;
          r += "," + item.dataset.id + "," + item.dataset.op + "," + item.dataset.role + "," +
               item.dataset.time + "," + d.url;
          break;
        }
        if (n.nodeName === "A" && ((nc.indexOf("voice") >= 0 && d.type === "voice") ||
                                   (nc.indexOf("video") >= 0 && d.type === "video"))) {
          r += ",,," + d.type + ",," + n.href;
          break;
        }
        n = p;
      }
      return r;
    } catch (e) { return undefined; }
  }
  window.appClickEvent = function (evt) { app.click(getcontent(evt.target)); };
  document.body.addEventListener("click", window.appClickEvent);
  document.body.addEventListener("contextmenu", function (evt) { app.contextmenu(getdetail(evt.target)); });
})();)JS";

const char* kCloseWindowScript = R"JS((function () {
  document.body.addEventListener("click", function (evt) {
    var n = evt.target, kind;
    if (n.nodeName === "BUTTON" && n.dataset.role === "closeWindow") kind = "closeWindow";
    else if (n.nodeName === "SECTION" && n.id === "imagePlayer") kind = "closeWindow";
    app.click(kind);
  });
})();)JS";

// A JSON string literal of the text (valid UTF-8 first), on one line.
std::string JsonString(const std::string& text) {
    return Json::valueToQuotedString(EncodeHelper::Utf8Text(text).c_str());
}

bool IsJson(const std::string& text) {
    // The strict reader is made once per thread: a live item is checked on its own.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        Json::CharReaderBuilder::strictMode(&builder.settings_);
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    Json::Value value;
    std::string errors;
    return ReadJson(*reader, text, value, errors);
}

}  // namespace

std::string MakeAppClickEventJs() {
    return kCaptureScript;
}

std::string MakeMessageHandlerRenderJs(const std::string& data, const std::string& prplType, bool realTime,
                                       bool scrollLock, bool unreadable, bool reload) {
    static constexpr std::string_view head = "window.messageHandler.render({\"data\" : [";
    std::string js;
    js.reserve(head.size() + data.size() + 160);
    js.append(head).append(data).append("]");
    // The list as written is checked where it stands in the script. That check takes only
    // UTF-8, so the items are copied and repaired only when it fails or a U+2028 is in them.
    const auto listValid = [&] { return PageJson::IsValid(std::string_view(js).substr(head.size() - 1)); };
    bool valid = data.find("\xE2\x80\xA8") == std::string::npos && listValid();
    if (!valid) {
        std::string items = Utf16::IsValidUtf8(data) ? data : EncodeHelper::Utf8Text(data);
        if (items.find("\xE2\x80\xA8") != std::string::npos)
            items = StringUtil::ReplaceAll(items, "\xE2\x80\xA8", "");
        js.resize(head.size());
        js.append(items).append("]");
        valid = listValid();
    }
    if (!valid) {
        LOG_ERROR(VPOS, "chat items for the transcript page are no JSON list; sent as an empty list");
        js.resize(head.size());
        js += ']';
    }
    auto flag = [](bool b) { return b ? "true" : "false"; };
    js += std::string(", \"scene\" : \"") + (realTime ? "realTime" : "history") + "\"";
    js += std::string(", \"scrollLock\" : ") + flag(scrollLock);
    js += std::string(", \"unreadable\" : ") + flag(unreadable);
    js += std::string(", \"reload\" : ") + flag(reload);
    js += ", \"prplType\" : " + JsonString(prplType) + "});";
    return js;
}

std::string MakeKnowHandlerRenderJs(const std::string& arg) {
    const std::string text = EncodeHelper::Utf8Text(arg);
    return "window.KnowHandler.render(" + (IsJson(text) ? text : JsonString(text)) + ");";
}

std::string MakeCloseWindowClickJs() {
    return kCloseWindowScript;
}

std::string MakeHandleMessageJs(const std::vector<std::string>& allowedOrigins) {
    std::string list = "[";
    for (size_t i = 0; i < allowedOrigins.size(); ++i) list += (i ? "," : "") + JsonString(allowedOrigins[i]);
    list += "]";
    return "(function () {\n"
           "  var allowed = " +
           list +
           ";\n"
           "  if (!allowed.length) allowed = [window.location.origin];\n"
           "  function mine(w, root) {\n"
           "    if (w === root) return true;\n"
           "    for (var i = 0; i < root.frames.length; ++i) if (mine(w, root.frames[i])) return true;\n"
           "    return false;\n"
           "  }\n"
           "  window.handleMessage = function (e) {\n"
           "    if (allowed.indexOf(e.origin) < 0 || !e.source || !mine(e.source, window)) return;\n"
           "    if (window.app && window.app.Notify)\n"
           "      window.app.Notify(\"SendThirdFUM\", e.data ? e.data.message : undefined);\n"
           "  };\n"
           "  window.addEventListener(\"message\", window.handleMessage);\n"
           "})();";
}

}  // namespace Quillmead::Vostrel
