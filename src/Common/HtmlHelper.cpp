#include "Common/HtmlHelper.h"

#include <boost/regex.hpp>
#include <string_view>
#include <utility>

#include "Common/StringUtil.h"

using StringUtil::ReplaceAll;

const char* const HtmlHelper::UrlPattern =
    R"((([a-zA-Z]{1,6}://)|([Ww]{3}\.)|(([a-zA-Z]{1,6}://)?([Ww]{3}\.))|(([a-zA-Z]{1,6}://)([Ww]{3}\.)?)))"
    R"(([\w\-_|]+\.)+([\w\-_|]+)(:\d+)?([\x21-\x7E]+))";

namespace {

// Narrow patterns run on UTF-8 bytes under the classic locale, so \w stays ASCII whatever locale
// the process has set; the original matched the UTF-8 form in the same way.
boost::regex MakeRegex(const char* pattern) {
    boost::regex re;
    re.imbue(std::locale::classic());
    re.assign(pattern, boost::regex::perl);
    return re;
}

const boost::regex& LinkRegex() {
    static const boost::regex re = MakeRegex(R"((<a[^>]* href=[^<>]*)(>[^<>]+</a>))");
    return re;
}

const boost::regex& TargetRegex() {
    static const boost::regex re = MakeRegex(R"((<a[^>]* target=)("|')([^"']*)("|')([^<>]*>[^<>]+</a>))");
    return re;
}

}  // namespace

std::string HtmlHelper::EscapeHtml(std::string_view text) {
    // One pass: what a replacement writes is never replaced again, so this equals replacing
    // "&", " ", "<", ">", the double quote and CR LF one after the other.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity;
        size_t length = 1;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case ' ':
                entity = "&nbsp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\r':
                if (i + 1 == text.size() || text[i + 1] != '\n') continue;
                entity = "<br/>";
                length = 2;
                break;
            default:
                continue;
        }
        out.append(text.data() + run, i - run);
        out += entity;
        i += length - 1;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
    return out;
}

std::string HtmlHelper::UnescapeHtml(std::string_view text) {
    // Every pattern starts with "&" or "<" (each looked for at once, not character by character).
    if (text.find('&') == std::string_view::npos && text.find('<') == std::string_view::npos)
        return std::string(text);
    // In turn, each on what the one before gave; one whose pattern is not there copies nothing.
    std::string s(text);
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"&amp;", "&"},
                                   {"&nbsp;", " "},
                                   {"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"<br/>", "\r\n"}})
        if (s.find(from) != std::string::npos) s = ReplaceAll(s, from, to);
    return s;
}

std::string HtmlHelper::HtmlToText(std::string_view text) {
    std::string s = ReplaceAll(text, "<br/>", "\r\n");
    s = ReplaceAll(s, "&nbsp;", " ");
    s = ReplaceAll(s, "&lt;", "<");
    s = ReplaceAll(s, "&gt;", ">");
    return ReplaceAll(s, "&amp;", "&");
}

std::string HtmlHelper::StripHtmlLineTags(std::string_view text) {
    std::string s(text);
    for (const char* tag : {"<br/>", "<Br/>", "<p>", "<P>", "</p>", "</P>"}) s = ReplaceAll(s, tag, "");
    return s;
}

std::string HtmlHelper::StripEventWords(std::string_view text) {
    std::string s(text);
    // "onload" twice: once more at the end catches one that an earlier removal joined together.
    for (const char* word :
         {"onclick", "onload", "onerror", "ondblclick", "onmousedown", "onsubmit", "onblur", "onload"})
        s = StringUtil::ReplaceAllIgnoreCase(s, word, "");
    return s;
}

std::string HtmlHelper::MakeAnchorHtml(std::string_view text, std::string_view name, std::string_view id,
                                       std::string_view target) {
    std::string s = "<a id='";
    s.append(id).append("' name='").append(name).append("' href='#").append(target).append("' >");
    s.append(text).append("</a>");
    return s;
}

// A linear reading of UrlPattern as a whole-text match. Its tail, ([\w\-_|]+\.)+([\w\-_|]+)
// (:\d+)?([\x21-\x7E]+), takes any printable ASCII once a host of two labels has begun, so it
// holds exactly when the text after the prefix is printable ASCII and starts with a label, a dot,
// a label character and one character more. The prefix is "scheme://" (1-6 letters), "www."
// or both; "scheme://www." needs nothing the shorter prefix does not already give.
bool HtmlHelper::IsUrl(std::string_view text) noexcept {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    const std::string_view t = text.substr(b, e - b);
    auto printable = [](char c) { return c >= 0x21 && c <= 0x7E; };
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto label = [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '|';
    };
    for (char c : t)
        if (!printable(c)) return false;
    size_t scheme = 0;
    while (scheme < t.size() && letter(t[scheme])) ++scheme;
    size_t host;
    if (scheme >= 1 && scheme <= 6 && t.substr(scheme, 3) == "://")
        host = scheme + 3;
    else if (t.size() >= 4 && (t[0] | 0x20) == 'w' && (t[1] | 0x20) == 'w' && (t[2] | 0x20) == 'w' &&
             t[3] == '.')
        host = 4;
    else
        return false;
    size_t i = host;
    while (i < t.size() && label(t[i])) ++i;
    return i > host && i + 2 < t.size() && t[i] == '.' && label(t[i + 1]);
}

std::string HtmlHelper::SetLinksTargetBlank(std::string_view html) {
    const std::string text = StripEventWords(html);
    std::string out;
    out.reserve(text.size() + 32);
    auto last = text.cbegin();
    for (boost::sregex_iterator it(text.cbegin(), text.cend(), LinkRegex()), end; it != end; ++it) {
        const boost::smatch& m = *it;
        out.append(last, m[0].first);
        const std::string anchor = m.str(0);
        if (anchor.find("target=") != std::string::npos) {
            // Only a quoted target value is rewritten; an anchor whose "target=" has no quoted
            // value (or stands in the link text) is left as it was.
            if (boost::regex_search(anchor, TargetRegex())) {
                out += boost::regex_replace(anchor, TargetRegex(), "$1$2");
                out += "_blank";
                out += boost::regex_replace(anchor, TargetRegex(), "$4$5");
            } else {
                out += anchor;
            }
        } else {
            out += boost::regex_replace(anchor, LinkRegex(), "$1");
            out += " target=\"_blank\"";
            out += boost::regex_replace(anchor, LinkRegex(), "$2");
        }
        last = m[0].second;
    }
    out.append(last, text.cend());
    return out;
}

bool HtmlHelper::IsPlainWebAddress(std::string_view url) {
    const bool http = StringUtil::StartsText(url, "http://") && url.size() > 7;
    const bool https = StringUtil::StartsText(url, "https://") && url.size() > 8;
    if (!http && !https) return false;
    for (unsigned char c : url)
        if (c <= 32 || c == 127 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`') return false;
    return true;
}
