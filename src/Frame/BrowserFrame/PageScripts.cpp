/*
 * Builds the text of scripts for web pages; nothing here runs them. Two are fixed texts that add
 * click listeners to the page, and the others are put together for each call from the caller's
 * values. Those values pass through one of two gates before they become script: text that parses
 * as JSON may go in as data, and other text is quoted as a string. The item list of the render
 * call takes a third form, JSON text inside a single-quoted script string, so it is escaped once
 * more by AppendSingleQuotedBody. Apart from one JSON reader kept per thread, the functions share
 * no changing state.
 */
#include "Frame/BrowserFrame/PageScripts.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// A missing body returns before the flag is set, so a later run in the same document can still
// install the listeners. getcontent climbs from the clicked node until one yields a report, so the
// innermost match wins; running out of parents gives undefined. An external IMG without actualsize
// or imgid reports "external,", its source and ", 0, 0". getdetail climbs too, but starts with the
// data-src of a clicked picture and appends the fields of the first item it recognises. Both catch
// exceptions and report undefined instead. The commas are positional: empty fields keep their
// place.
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

// Looks at the clicked node alone, without climbing to its parents as the capture script does.
// kind stays undefined unless one of the two tests sets it, and app.click is called either way.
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

// The value read is thrown away; only whether the text parses matters to the caller.
bool IsJson(const std::string& text) {
    // The strict reader is made once per thread: a live item is checked on its own.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        // jsoncpp's strict mode wants an object or array at the root and refuses comments,
        // trailing commas, repeated keys and text after the end. A bare 42 therefore does not
        // count as JSON here.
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

namespace {

// Appends text as the body of a single-quoted script string: backslash, quote and the line
// terminators escaped, everything else as it is.
void AppendSingleQuotedBody(std::string& out, std::string_view text) {
    // run marks the start of the text not yet copied and i the byte being looked at. Plain
    // stretches are copied in one piece when an escape or the end is reached.
    const size_t n = text.size();
    size_t run = 0;
    size_t i = 0;
    while (i < n) {
        // Eight bytes at a time while none of them is one to look at: a backslash, a quote, a
        // line break or the first byte of U+2028 and U+2029.
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kHighs = 0x8080808080808080ull;
        // XOR with a byte repeated eight times turns each matching byte into zero, and this finds
        // a zero: 0x5C ^ 0x5C = 0, 0 - 1 borrows to 0xFF, and masking with ~0 and 0x80 leaves
        // 0x80. A borrow can also mark the byte above a real zero, so the result tells whether
        // there is a match, not where.
        const auto has = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };  // a zero byte
        while (i + 8 <= n) {
            uint64_t w;
            // Copied with memcpy because the text may start at any alignment. Byte order does not
            // matter, as only the presence of a match is asked.
            std::memcpy(&w, text.data() + i, 8);
            if (has(w ^ (kOnes * '\\')) | has(w ^ (kOnes * '\'')) | has(w ^ (kOnes * '\n')) |
                has(w ^ (kOnes * '\r')) | has(w ^ (kOnes * 0xE2)))
                break;
            i += 8;
        }
        // Reached when the block ahead holds a candidate or fewer than eight bytes remain. At most
        // eight bytes are walked singly, then the outer loop returns to the fast scan.
        const size_t stop = std::min(n, i + 8);
        for (; i < stop; ++i) {
            const char c = text[i];
            std::string_view with;
            size_t length = 1;
            if (c == '\\') {
                // Escapes already in the JSON must survive the script's own reading: a JSON \n
                // becomes \\n here, the script string turns it back into \n, and JSON.parse then
                // makes the line break.
                with = "\\\\";
            } else if (c == '\'') {
                with = "\\'";
            } else if (c == '\n') {
                with = "\\n";
            } else if (c == '\r') {
                with = "\\r";
            } else if (c == '\xE2' && i + 2 < n && text[i + 1] == '\x80' &&
                       (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
                with = text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
                length = 3;
            } else {
                // Other characters that begin with 0xE2, such as the euro sign (E2 82 AC), end up
                // here and stay in the pending stretch unchanged.
                continue;
            }
            // For a'b the quote is met at i = 1: "a" and \' are appended and run becomes 2, so the
            // final append adds "b".
            out.append(text.substr(run, i - run)).append(with);
            // The loop's own ++i covers one byte, so a three-byte separator at 4 moves i to 6 and
            // run to 7. i may pass stop this way but not n, because the match required i + 2 < n.
            i += length - 1;
            run = i + 1;
        }
    }
    out.append(text.substr(run));
}

}  // namespace

std::string MakeMessageHandlerRenderJs(const std::string& data, const std::string& prplType, bool realTime,
                                       bool scrollLock, bool unreadable, bool reload) {
    // The brackets turn comma-separated items into one array, and empty data into the valid empty
    // list [].
    std::string list;
    list.reserve(data.size() + 2);
    list.append("[").append(data).append("]");
    // The list is checked as it is. That check takes only UTF-8, so the items are copied and
    // repaired only when it fails or a U+2028 is in them.
    bool valid = data.find("\xE2\x80\xA8") == std::string::npos && PageJson::IsValid(list);
    if (!valid) {
        // Text that is already valid UTF-8 is taken over byte for byte, so a list that merely held
        // a U+2028 is not otherwise altered.
        std::string items = Utf16::IsValidUtf8(data) ? data : EncodeHelper::Utf8Text(data);
        if (items.find("\xE2\x80\xA8") != std::string::npos)
            items = StringUtil::ReplaceAll(items, "\xE2\x80\xA8", "");
        list = "[" + items + "]";
        valid = PageJson::IsValid(list);
    }
    // The render call is still made with an empty list, so the page receives its flags even when
    // the items are unusable.
    if (!valid) {
        LOG_ERROR(VPOS, "chat items for the transcript page are no JSON list; sent as an empty list");
        list = "[]";
    }
    // The list goes as JSON text for the page's JSON.parse: a script engine reads a long string
    // far sooner than the same items written as a literal, and JSON.parse makes the same
    // objects (a "__proto__" member stays a member).
    static constexpr std::string_view head = "window.messageHandler.render({\"data\" : JSON.parse('";
    std::string js;
    // Only a size hint to avoid regrowing: one extra byte in sixteen for escapes and 160 for the
    // fields after the list. A list of 1600 bytes reserves 100 for escapes; more of them just make
    // the string grow.
    js.reserve(head.size() + list.size() + list.size() / 16 + 160);
    js.append(head);
    AppendSingleQuotedBody(js, list);
    js += "')";
    // The flags go in as bare script booleans, without quotes; a quoted "false" would count as
    // true in the page.
    auto flag = [](bool b) { return b ? "true" : "false"; };
    js += std::string(", \"scene\" : \"") + (realTime ? "realTime" : "history") + "\"";
    js += std::string(", \"scrollLock\" : ") + flag(scrollLock);
    js += std::string(", \"unreadable\" : ") + flag(unreadable);
    js += std::string(", \"reload\" : ") + flag(reload);
    js += ", \"prplType\" : " + JsonString(prplType) + "});";
    return js;
}

std::string MakeKnowHandlerRenderJs(const std::string& arg) {
    // Repaired before the check, so the text that was checked is the very text that goes into the
    // script.
    const std::string text = EncodeHelper::Utf8Text(arg);
    return "window.KnowHandler.render(" + (IsJson(text) ? text : JsonString(text)) + ");";
}

std::string MakeCloseWindowClickJs() {
    return kCloseWindowScript;
}

std::string MakeHandleMessageJs(const std::vector<std::string>& allowedOrigins) {
    std::string list = "[";
    // The comma goes before each entry but the first, and each origin is quoted on its own: a and
    // b give ["a","b"]. No origins give [], which the script replaces with the page's own origin.
    // In the script, mine walks the frame tree below this window and compares the sender by
    // identity, so the origin alone is not enough to be forwarded.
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
