#pragma once
// Hostile texts as visitors and channels send them, and a check of what a chat record would hand
// a page that inserts its strings as markup and its addresses into links and frames.

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <boost/regex.hpp>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/ChatImgTag.h"
#include "model/ChatItem.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/RecordField.h"

namespace pagesafety {

// Each sets top.pwned when it runs; the addresses run when followed.
inline const std::vector<std::string>& HostileMarkup() {
    static const std::vector<std::string> list = {
        "<img src=x onerror=top.pwned++>",
        "<IMG SRC=x OnErRoR=top.pwned++>",
        "<img src=\"x\" onerror=\"top.pwned++\"/>",
        "<img src=x onerror=top.pwned++//",
        "<svg onload=top.pwned++>",
        "<svg><animate onbegin=top.pwned++ attributeName=x dur=1s>",
        "<script>top.pwned++</script>",
        "<scr<script>ipt>top.pwned++</script>",
        "<iframe src=\"javascript:top.pwned++\"></iframe>",
        "<iframe srcdoc=\"<img src=x onerror=top.pwned++>\"></iframe>",
        "<a href=\"javascript:top.pwned++\" id=go>x</a>",
        "<a href=\"jav&#x09;ascript:top.pwned++\">x</a>",
        "<details open ontoggle=top.pwned++>",
        "<body onload=top.pwned++>",
        "<input autofocus onfocus=top.pwned++>",
        "<video><source onerror=top.pwned++></video>",
        "<audio src=x onerror=top.pwned++>",
        "<object data=\"javascript:top.pwned++\"></object>",
        "<embed src=\"javascript:top.pwned++\">",
        "\"><img src=x onerror=top.pwned++>",
        "'><img src=x onerror=top.pwned++>",
        "</textarea></title><img src=x onerror=top.pwned++>",
        "<noscript><p title=\"</noscript><img src=x onerror=top.pwned++>\">",
        "<math><mtext><table><mglyph><style><img src=x onerror=top.pwned++>",
        "<marquee onstart=top.pwned++>x</marquee>",
        "<div style=\"background:url(javascript:top.pwned++)\">x</div>",
        "&lt;img src=x onerror=top.pwned++&gt;",
        "&lt;img src=x onerror=top.pwned++//",
        "%3Cimg%20src%3Dx%20onerror%3Dtop.pwned%2B%2B%3E",
        "<a name=\"@Pc@44Accept\" id=\"accept\" href=\"#44\">accept</a>",
    };
    return list;
}

inline const std::vector<std::string>& HostileAddresses() {
    static const std::vector<std::string> list = {
        "javascript:top.pwned++",
        "JaVaScRiPt:top.pwned++",
        " \tjavascript:top.pwned++",
        "java\nscript:top.pwned++",
        "vbscript:top.pwned++",
        "data:text/html,<script>top.pwned++</script>",
        "data:image/svg+xml,<svg onload=top.pwned++>",
        "http://127.0.0.1:9/a'onmouseover='top.pwned++",
        "http://127.0.0.1:9/a'><img src=x onerror=top.pwned++>",
        "http://127.0.0.1:9/a\"><img src=x onerror=top.pwned++>",
    };
    return list;
}

// Whether a member name says it holds an address (as the record writers read names).
inline bool IsAddressName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const boost::regex re(
        "(url|uri|link|href|src|img|pic|image|poster|icon|avatar|logo|thumb|cover|photo)s?$");
    return boost::regex_search(name, re);
}

// The tags of a text as a browser reads them: name and attributes with their (entity-encoded)
// values. Quoted values may hold anything; text between tags is skipped.
struct Tag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
};

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline std::vector<Tag> TagsOf(const std::string& s) {
    std::vector<Tag> tags;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<' || i + 1 >= s.size() || !std::isalpha(static_cast<unsigned char>(s[i + 1]))) continue;
        Tag tag;
        size_t p = i + 1;
        while (p < s.size() && !space(s[p]) && s[p] != '/' && s[p] != '>') tag.name += s[p++];
        tag.name = Lower(tag.name);
        while (p < s.size() && s[p] != '>') {
            if (space(s[p]) || s[p] == '/') {
                ++p;
                continue;
            }
            std::string name;
            while (p < s.size() && !space(s[p]) && s[p] != '/' && s[p] != '>' && s[p] != '=') name += s[p++];
            std::string value;
            while (p < s.size() && space(s[p])) ++p;
            if (p < s.size() && s[p] == '=') {
                ++p;
                while (p < s.size() && space(s[p])) ++p;
                if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
                    const size_t close = s.find(s[p], p + 1);
                    value = s.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
                    p = close == std::string::npos ? s.size() : close + 1;
                } else {
                    while (p < s.size() && !space(s[p]) && s[p] != '>') value += s[p++];
                }
            }
            tag.attributes.emplace_back(Lower(name), value);
        }
        tags.push_back(std::move(tag));
        i = p;
    }
    return tags;
}

// An address as a browser follows it: entities of the forms the sanitiser decodes, tabs and line
// breaks dropped, leading blanks ignored.
inline bool RunsScript(std::string url) {
    static const boost::regex entity("&#(x0*9|0*9|x0*a|0*10|x0*d|0*13);", boost::regex::icase);
    url = boost::regex_replace(url, entity, "");
    std::string clean;
    for (char c : url)
        if (c != '\t' && c != '\n' && c != '\r') clean += c;
    static const boost::regex scheme(
        "^[\\x00-\\x20]*(javascript|vbscript|data:(?!image/(png|gif|jpe?g|webp|bmp)[;,])|file:)",
        boost::regex::icase);
    return boost::regex_search(clean, scheme);
}

// The first piece of a string that a page could run or be fooled by, "" when none.
inline std::string UnsafePiece(const std::string& value, bool address) {
    static const std::vector<std::string> kAllowed = {"b",    "i",    "u",  "strong", "em",  "p", "div",
                                                      "span", "font", "br", "hr",     "img", "a"};
    for (const Tag& tag : TagsOf(value)) {
        if (std::find(kAllowed.begin(), kAllowed.end(), tag.name) == kAllowed.end())
            return "tag <" + tag.name;
        for (const auto& [name, v] : tag.attributes) {
            if (name.rfind("on", 0) == 0) return "handler " + name + " of <" + tag.name;
            if ((name == "href" || name == "src" || name == "data-src") && RunsScript(v))
                return "address " + v + " of <" + tag.name;
            if ((name == "name" || name == "id") && Lower(v).rfind("@pc@", 0) == 0)
                return "action anchor " + v;
            if (name == "style" && Lower(v).find("url(") != std::string::npos) return "style " + v;
        }
    }
    if (address && !value.empty() && value[0] != '<') {
        if (RunsScript(value)) return "address " + value;
        static const boost::regex breakout("[\"'<> `]");
        if (boost::regex_search(value, breakout)) return "address that leaves its quotes: " + value;
    }
    return "";
}

// Walks a parsed record; the member path and piece of the first unsafe string, "" when none.
inline std::string FirstUnsafe(const Json::Value& v, const std::string& path = "",
                               const std::string& name = "") {
    if (v.isString()) {
        const std::string piece = UnsafePiece(v.asString(), IsAddressName(name));
        return piece.empty() ? "" : path + ": " + piece;
    }
    if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            std::string found = FirstUnsafe(v[i], path + "[" + std::to_string(i) + "]", name);
            if (!found.empty()) return found;
        }
    }
    if (v.isObject()) {
        for (const std::string& member : v.getMemberNames()) {
            std::string found = FirstUnsafe(v[member], path + "." + member, member);
            if (!found.empty()) return found;
        }
    }
    return "";
}

// The members of a record written by the client that hold no prose, and their forms.
inline const std::vector<std::pair<std::string, Quillmead::Vostrel::RecordField::Form>>& FormMembers() {
    using Quillmead::Vostrel::RecordField::Form;
    static const std::vector<std::pair<std::string, Form>> list = {
        {"id", Form::Id},
        {"authorId", Form::Id},
        {"chatMsgId", Form::Id},
        {"msgType", Form::Word},
        {"recallTime", Form::TimeStamp},
        {"callDircType", Form::Word},
        {"VChannelType", Form::Word},
        {"position", Form::Word},
        {"colour", Form::CssColour},
        {"autoReplyType", Form::Word},
        {"type", Form::Word},
        {"summaryStatus", Form::Word},
    };
    return list;
}

// The payload kinds whose "content" object the client writes itself; any other object or array
// content is outside JSON, as are "quoteData" and "des".
inline bool IsOwnContentType(const std::string& msgType) {
    static const std::vector<std::string> own = {"file", "location",    "video", "audio",
                                                 "p4",   "miniProgram", "news"};
    return std::find(own.begin(), own.end(), msgType) != own.end();
}

// A member of the client's own: markup ("image", a location's picture tag), an address by the
// link rule, a form member of its form, or plain text that cannot leave an element or a quoted
// attribute.
inline std::string FirstUnsafeOwn(const Json::Value& v, const std::string& path, const std::string& name) {
    if (v.isString()) {
        const std::string s = v.asString();
        std::string piece;
        if (name == "image") {
            piece = UnsafePiece(s, false);
        } else if (IsAddressName(name)) {
            piece = UnsafePiece(s, true);
        } else {
            for (const auto& [member, form] : FormMembers())
                if (member == name && !s.empty() && !Quillmead::Vostrel::RecordField::Matches(s, form))
                    piece = "not of its form: " + s;
            // Line breaks are written as "<br/>" in every text member (the records' rule).
            static const boost::regex lineBreak("<br/>");
            const std::string text = boost::regex_replace(s, lineBreak, "");
            if (piece.empty() && text.find_first_of("<>\"'") != std::string::npos)
                piece = "plain text unescaped: " + s;
        }
        return piece.empty() ? "" : path + ": " + piece;
    }
    if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
            std::string found = FirstUnsafeOwn(v[i], path + "[" + std::to_string(i) + "]", name);
            if (!found.empty()) return found;
        }
    }
    if (v.isObject()) {
        for (const std::string& member : v.getMemberNames()) {
            std::string found = FirstUnsafeOwn(v[member], path + "." + member, member);
            if (!found.empty()) return found;
        }
    }
    return "";
}

// A whole chat record: outside JSON and the content string as markup by the sanitiser's rule,
// every other member by FirstUnsafeOwn.
inline std::string FirstUnsafeRecord(const Json::Value& record) {
    if (!record.isObject()) return "not an object";
    const std::string msgType = record["msgType"].isString() ? record["msgType"].asString() : "";
    for (const std::string& member : record.getMemberNames()) {
        const Json::Value& v = record[member];
        std::string found;
        const bool outsideJson =
            member == "quoteData" || member == "des" ||
            (member == "content" && (v.isObject() || v.isArray()) && !IsOwnContentType(msgType));
        if (outsideJson) {
            found = FirstUnsafe(v, "." + member, member);
        } else if (member == "content" && v.isString()) {
            const std::string piece = UnsafePiece(v.asString(), false);
            if (!piece.empty()) found = ".content: " + piece;
        } else {
            found = FirstUnsafeOwn(v, "." + member, member);
        }
        if (!found.empty()) return found;
    }
    return "";
}

namespace records {

using namespace Quillmead::Vostrel;

inline std::string JsonText(const Json::Value& v) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    w["emitUTF8"] = true;
    return Json::writeString(w, v);
}

inline std::string Object(std::initializer_list<std::pair<const char*, std::string>> members) {
    Json::Value v(Json::objectValue);
    for (const auto& [name, value] : members) v[name] = value;
    return JsonText(v);
}

// The record of one item by a visitor, with an AI finding when one is given.
inline std::string Record(std::unique_ptr<MsgItemBase> payload, const std::string& author = "Visitor",
                          const std::string& finding = "") {
    SendInfo info;
    info.authorKind = 4;
    info.authorId = "v1";
    info.authorName = author;
    info.nickNameSuffix = author;
    info.chatMsgId = "m1";
    info.time = 1700000000000;
    info.status = 1;
    ChatItem item(info, "", false);
    item.payload = std::move(payload);
    if (!finding.empty()) item.AddAttention({1, finding});
    return item.ToJson(true);
}

struct Hostile {
    std::string what;    // field and input
    std::string record;  // the chat record built from it
};

// Every hostile markup text in every field a page reads as markup or as plain text, and every
// hostile address in every address field.
inline std::vector<Hostile> HostileRecords() {
    using Markup = std::function<std::string(const std::string&)>;
    const std::pair<const char*, Markup> markupFields[] = {
        {"text", [](const std::string& h) { return Record(std::make_unique<MsgText>(h, "", "", "", "")); }},
        {"card text",
         [](const std::string& h) { return Record(std::make_unique<MsgJson>("text", h, "", "")); }},
        {"card rich text",
         [](const std::string& h) {
             return Record(std::make_unique<MsgJson>("richText", Object({{"content", h}}), "", ""));
         }},
        {"product card",
         [](const std::string& h) {
             return Record(std::make_unique<MsgJson>("goods", Object({{"title", h}, {"desc", h}}), "", ""));
         }},
        {"summary des",
         [](const std::string& h) {
             return Record(std::make_unique<MsgAISummary>("robot", "success", Object({{"summary", h}}), ""));
         }},
        {"summary des not JSON",
         [](const std::string& h) {
             return Record(std::make_unique<MsgAISummary>("robot", "success", h, ""));
         }},
        {"quotation",
         [](const std::string& h) {
             return Record(std::make_unique<MsgText>(
                 "re", "", "", "", Object({{"msgType", "text"}, {"name", h}, {"content", h}})));
         }},
        {"author",
         [](const std::string& h) { return Record(std::make_unique<MsgText>("x", "", "", "", ""), h); }},
        {"finding",
         [](const std::string& h) { return Record(std::make_unique<MsgText>("x", "", "", "", ""), "V", h); }},
        {"link text",
         [](const std::string& h) {
             return Record(std::make_unique<MsgLink>("http://127.0.0.1:9/", h, ""));
         }},
    };
    using Address = std::function<std::unique_ptr<MsgItemBase>(const std::string&)>;
    const std::pair<const char*, Address> addressFields[] = {
        {"file", [](const std::string& a) { return std::make_unique<MsgFile>("f.txt", a, 1, 0, 0, ""); }},
        {"location",
         [](const std::string& a) {
             auto m = std::make_unique<MsgLocation>(a, "here", "");
             m->jumpUrl = a;
             return m;
         }},
        {"video", [](const std::string& a) { return std::make_unique<MsgVideo>(a, a, "t", ""); }},
        {"voice", [](const std::string& a) { return std::make_unique<MsgVoice>(a, "t", 1, "t", false, ""); }},
        {"p4", [](const std::string& a) { return std::make_unique<MsgP4>(a, "t", "t", ""); }},
        {"news",
         [](const std::string& a) {
             return std::make_unique<MsgTextImage>(std::vector<STR_IMAGE_ATTRIBUTE>{{"t", a, a, "d"}}, "t",
                                                   "");
         }},
        {"mini program",
         [](const std::string& a) {
             auto m = std::make_unique<MsgApplet>("app", a, "");
             m->operatorLink = a;
             return m;
         }},
        {"picture", [](const std::string& a) { return std::make_unique<MsgImage>(a, "1", "", a, ""); }},
        {"link", [](const std::string& a) { return std::make_unique<MsgLink>(a, "t", ""); }},
        {"card",
         [](const std::string& a) {
             return std::make_unique<MsgJson>("goods", Object({{"img", a}, {"url", a}, {"picUrl", a}}), "",
                                              "");
         }},
        {"quoted file",
         [](const std::string& a) {
             return std::make_unique<MsgText>("re", "", "", "",
                                              Object({{"msgType", "file"}, {"url", a}, {"poster", a}}));
         }},
    };
    std::vector<Hostile> out;
    for (const std::string& h : HostileMarkup())
        for (const auto& [name, make] : markupFields)
            out.push_back({std::string(name) + " <- " + h, make(h)});
    for (const std::string& a : HostileAddresses())
        for (const auto& [name, make] : addressFields)
            out.push_back({std::string(name) + " <- " + a, Record(make(a))});
    return out;
}

// Texts for the members that hold no markup: each tries to leave the place where a page puts
// such a member (an element, a quoted or bare attribute, a style, a link) or to pass for one of
// the client's action anchors.
inline const std::vector<std::string>& HostileFieldTexts() {
    static const std::vector<std::string> list = {
        "\"'><img src=x onerror=top.pwned++>",
        "</script><script>top.pwned++</script>",
        "javascript:top.pwned++",
        "x onerror=top.pwned++ autofocus onfocus=top.pwned++ tabindex=1 y",
        "red;background:url(javascript:top.pwned++)",
        "&quot; onmouseover=&quot;top.pwned++ &#39; onfocus=&#39;top.pwned++",
        "<svg onload=top.pwned++>",
        "@Pc@44Accept",
        "top.pwned++",
        "line\r\n\"><img src=x onerror=top.pwned++>\nend",
    };
    return list;
}

// One way a record is filled: a payload kind, every member of it from one outside text.
struct Path {
    const char* name;
    std::function<std::unique_ptr<MsgItemBase>(const std::string&)> make;
    bool massMessage = false;
};

inline std::string Quotation(const std::string& h) {
    return Object({{"chatMsgId", h}, {"msgType", h}, {"name", h}, {"content", h}, {"url", h}});
}

inline const std::vector<Path>& PayloadPaths() {
    static const std::vector<Path> paths = {
        {"text", [](const std::string& h) { return std::make_unique<MsgText>(h, h, h, h, Quotation(h)); }},
        {"mass message",
         [](const std::string& h) { return std::make_unique<MsgText>(h, "", "", "", Quotation(h)); }, true},
        {"picture",
         [](const std::string& h) { return std::make_unique<MsgImage>(h, h, h, h, Quotation(h)); }},
        {"picture tag",
         [](const std::string& h) {
             return std::make_unique<MsgText>(BuildImgTag(h, h, h, h), "", "", "", Quotation(h));
         }},
        {"file", [](const std::string& h) { return std::make_unique<MsgFile>(h, h, 7, 1, 2, Quotation(h)); }},
        {"location",
         [](const std::string& h) {
             auto m = std::make_unique<MsgLocation>(h, h, Quotation(h));
             m->address = h;
             m->jumpUrl = h;
             return m;
         }},
        {"link", [](const std::string& h) { return std::make_unique<MsgLink>(h, h, Quotation(h)); }},
        {"video", [](const std::string& h) { return std::make_unique<MsgVideo>(h, h, h, Quotation(h)); }},
        {"voice",
         [](const std::string& h) { return std::make_unique<MsgVoice>(h, h, 3, h, false, Quotation(h)); }},
        {"news",
         [](const std::string& h) {
             return std::make_unique<MsgTextImage>(
                 std::vector<STR_IMAGE_ATTRIBUTE>{{h, h, h, h}, {h, h, h, h}}, h, Quotation(h));
         }},
        {"p4", [](const std::string& h) { return std::make_unique<MsgP4>(h, h, h, Quotation(h)); }},
        {"text card",
         [](const std::string& h) { return std::make_unique<MsgJson>("text", h, h, Quotation(h)); }},
        {"card of an outside kind",
         [](const std::string& h) {
             return std::make_unique<MsgJson>(
                 h, Object({{"jsonMsgType", h}, {"title", h}, {"img", h}, {"url", h}}), h, Quotation(h));
         }},
        {"product card",
         [](const std::string& h) {
             return std::make_unique<MsgJson>("goods", Object({{"title", h}, {"desc", h}, {"img", h}}), h,
                                              Quotation(h));
         }},
        {"card that is no JSON",
         [](const std::string& h) { return std::make_unique<MsgJson>("richText", h, h, Quotation(h)); }},
        {"mini program",
         [](const std::string& h) {
             auto m = std::make_unique<MsgApplet>(h, h, Quotation(h));
             m->operatorLink = h;
             return m;
         }},
        {"summary",
         [](const std::string& h) {
             return std::make_unique<MsgAISummary>(h, h, Object({{"summary", h}}), Quotation(h));
         }},
        {"summary that is no JSON",
         [](const std::string& h) { return std::make_unique<MsgAISummary>(h, h, h, Quotation(h)); }},
    };
    return paths;
}

// Every author kind the records tell apart: system, the operator kinds, visitors, robot, AI.
inline const std::vector<int>& AuthorKinds() {
    static const std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    return kinds;
}

// The record of an item whose every outside value is h: header, send error, withdrawal, call
// direction, channel, finding and payload.
inline std::string OutsideRecord(const Path& path, int authorKind, bool recalled, const std::string& h) {
    SendInfo info;
    info.authorKind = authorKind;
    info.authorId = h;
    info.chatMsgId = h;
    info.time = 1700000000000;
    info.authorName = h;
    info.nickNameSuffix = h;
    info.errMsg = h;
    info.status = 2;
    ChatItem item(info, h, path.massMessage);
    item.payload = path.make(h);
    item.recalled = recalled;
    item.recallName = h;
    item.recallTime = h;
    item.VChannelType = h;
    item.callDircType = h;
    item.AddAttention({authorKind % 4, h});
    return item.ToJson(recalled);
}

// Every message path (payload kind and author kind, withdrawn or not in turn) with every
// member filled from each hostile field text.
inline std::vector<Hostile> HostilePaths() {
    std::vector<Hostile> out;
    for (const std::string& h : HostileFieldTexts()) {
        size_t n = 0;
        for (const Path& path : PayloadPaths())
            for (int kind : AuthorKinds()) {
                const bool recalled = ++n % 2 == 0;
                out.push_back({std::string(path.name) + ", author kind " + std::to_string(kind) +
                                   (recalled ? ", withdrawn" : "") + " <- " + h,
                               OutsideRecord(path, kind, recalled, h)});
            }
    }
    return out;
}

}  // namespace records

}  // namespace pagesafety
