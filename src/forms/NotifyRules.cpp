#include "forms/NotifyRules.h"

#include <string.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>

#include "Common/HtmlHelper.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::NotifyRules {

namespace {

// Where `needle` next occurs in `text` from `from`, or npos (a two-way search: the needles start
// with letters frequent in the text).
size_t FindText(std::string_view text, std::string_view needle, size_t from = 0) {
    if (from > text.size()) return std::string_view::npos;
    const void* at = memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}

// The first quote of either kind at or after `from`, or npos.
size_t NextQuote(std::string_view text, size_t from) {
    if (from >= text.size()) return std::string_view::npos;
    const char* begin = text.data() + from;
    size_t rest = text.size() - from;
    const void* dq = memchr(begin, '"', rest);
    if (dq) rest = static_cast<size_t>(static_cast<const char*>(dq) - begin);
    const void* sq = memchr(begin, '\'', rest);
    const void* first = sq ? sq : dq;
    return first ? from + static_cast<size_t>(static_cast<const char*>(first) - begin)
                 : std::string_view::npos;
}

// The last quote of either kind before `end`, or npos.
size_t LastQuoteBefore(std::string_view text, size_t end) {
    const char* data = text.data();
    const void* dq = memrchr(data, '"', end);
    const size_t from = dq ? static_cast<size_t>(static_cast<const char*>(dq) - data) + 1 : 0;
    const void* sq = memrchr(data + from, '\'', end - from);
    const void* last = sq ? sq : dq;
    return last ? static_cast<size_t>(static_cast<const char*>(last) - data) : std::string_view::npos;
}

// The preview's tag rules, each one pass over the text, matching as these expressions do
// (greedy, leftmost): `<img[^>]+ATTR=["'][^"']*NEEDLE[^"']*["'][^>]*>`, `<img[^>]*/>` and
// `<[^>]*>`. Only the quoted value may run past a ">".

// Where the attribute rule's match that starts at the "<img" at `s` ends (its ">"), or npos.
// `g` is the first ">" after "<img": the attribute name lies before it.
size_t ImgAttributeMatchEnd(const std::string& text, size_t s, size_t g, std::string_view attr,
                            std::string_view needle) {
    // The greedy run before the name takes the last place that leads to a match.
    const char* data = text.data();
    for (size_t j = g; j > s + 5;) {
        const void* hit = memrchr(data + s + 5, attr.front(), j - (s + 5));
        if (!hit) break;
        j = static_cast<size_t>(static_cast<const char*>(hit) - data);
        if (text.compare(j, attr.size(), attr) != 0) continue;
        const size_t quote = j + attr.size();
        if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) continue;
        const size_t close = NextQuote(text, quote + 1);
        if (close == std::string::npos) continue;
        if (FindText(std::string_view(text).substr(quote + 1, close - quote - 1), needle) ==
            std::string_view::npos)
            continue;
        const size_t end = text.find('>', close + 1);
        if (end != std::string::npos) return end;
    }
    return std::string::npos;
}

enum class TagRule { ImgAttribute, SelfClosingImg, AnyTag };

// Replaces every tag the rule matches, left to right, with `with`; a text without a match is
// given back as it came.
std::string ReplaceTags(std::string text, TagRule rule, const std::string& with, std::string_view attr = {},
                        std::string_view needle = {}) {
    // The attribute rule matches only where its needle is: a text without one stays as it is.
    if (rule == TagRule::ImgAttribute && FindText(text, needle) == std::string_view::npos) return text;
    const std::string_view open = rule == TagRule::AnyTag ? std::string_view("<") : std::string_view("<img");
    std::string out;
    size_t done = 0;
    for (size_t s = text.find(open); s != std::string::npos;) {
        const size_t g = text.find('>', s + open.size());
        if (g == std::string::npos) break;  // no ">" after: nothing later matches either
        size_t e = g;
        if (rule == TagRule::ImgAttribute)
            e = ImgAttributeMatchEnd(text, s, g, attr, needle);
        else if (rule == TagRule::SelfClosingImg && !(g >= s + 5 && text[g - 1] == '/'))
            e = std::string::npos;
        if (e == std::string::npos) {
            s = text.find(open, s + 1);
            continue;
        }
        if (done == 0) out.reserve(text.size());
        out.append(text, done, s - done);
        out += with;
        done = e + 1;
        s = text.find(open, done);
    }
    if (done == 0) return text;
    out.append(text, done, std::string::npos);
    return out;
}

std::string RemoveAll(std::string text, std::string_view what) {
    std::string out;
    size_t done = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, done)) {
        out.append(text, done, at - done);
        done = at + what.size();
    }
    if (done == 0) return text;
    out.append(text, done, std::string::npos);
    return out;
}

// Where a start of a pass's input may be cut so that the pass gives for it exactly the start of
// what it gives for the whole: no match of the pass runs over the cut, and every match tried
// before it is decided by what lies before it. The cuts below only shorten the start.

// For the rules whose matches end at the first ">" after their "<" (any tag, a self-closing
// picture, a line-break tag): just after the last ">".
size_t CutAfterLastTag(const std::string& text) {
    const size_t gt = text.rfind('>');
    return gt == std::string::npos ? 0 : gt + 1;
}

// For the attribute rule, whose quoted value may run past a ">": just after a ">" that comes
// after the last quote before it, where that quote opens no value (it follows no "="). Every
// value opened before that quote then closes by it, and its tag's ">" is at the cut at the latest.
size_t CutAfterClosedValues(const std::string& text) {
    size_t gt = text.rfind('>');
    while (gt != std::string::npos) {
        const size_t quote = LastQuoteBefore(text, gt);
        if (quote == std::string::npos || quote == 0 || text[quote - 1] != '=') return gt + 1;
        gt = text.rfind('>', quote - 1);
    }
    return 0;
}

// For the entities: just after a character that no entity, nor the line-break tag they may
// form, holds, and before the start of the next one (so the text up to the cut reads as UTF-8
// the same way alone). Passes of literal replacements never join text across such a character.
size_t CutAfterPlainCharacter(const std::string& text) {
    static constexpr std::string_view kEntityBytes = "&;<>/abglmnopqrstu";
    for (size_t end = text.empty() ? 0 : text.size() - 1; end > 0; --end) {
        const unsigned char last = static_cast<unsigned char>(text[end - 1]);
        if (last < 0x80 && kEntityBytes.find(char(last)) != std::string_view::npos) continue;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
        return end;
    }
    return 0;
}

std::string Cut(std::string text, size_t (*where)(const std::string&)) {
    text.resize(where(text));
    return text;
}

// The preview's passes; `whole` false: `html` is only the start of the message, and each pass
// is given only the part of its input that what follows cannot change.
std::string Preview(std::string html, bool whole) {
    using CutFn = size_t (*)(const std::string&);
    const auto part = [whole](std::string text, CutFn where) {
        return whole ? text : Cut(std::move(text), where);
    };
    AppLanguage* lang = AppLanguage::GetInstance();
    const std::string emoticon = lang->GetText("String", 10192, "[表情]");
    const std::string picture = lang->GetText("String", 10152, "[图片]");
    std::string text = ReplaceTags(part(std::move(html), CutAfterClosedValues), TagRule::ImgAttribute,
                                   emoticon, "src=", "emotion/wechat_new");
    text = ReplaceTags(part(std::move(text), CutAfterClosedValues), TagRule::ImgAttribute, emoticon,
                       "src=", "chatClient/emotion");
    text = ReplaceTags(part(std::move(text), CutAfterClosedValues), TagRule::ImgAttribute, emoticon,
                       "class=", "biaoqing");
    text = RemoveAll(part(std::move(text), CutAfterLastTag), "<br/>");
    text = ReplaceTags(part(std::move(text), CutAfterLastTag), TagRule::SelfClosingImg, picture);
    text = ReplaceTags(part(std::move(text), CutAfterLastTag), TagRule::AnyTag, "");
    return HtmlHelper::UnescapeHtml(part(std::move(text), CutAfterPlainCharacter));
}

}  // namespace

std::string MakeChatPreview(const std::string& html) {
    try {
        return Preview(html, true);
    } catch (const std::exception& e) {
        LOG_WARN("NotifyManage::MakeChatPreview", std::string("abnormal return: ") + e.what());
        return "";
    }
}

std::string ChatPreviewStart(const std::string& html, size_t bytes, bool* whole) {
    *whole = bytes >= html.size();
    if (*whole) return MakeChatPreview(html);
    try {
        return Preview(html.substr(0, bytes), false);
    } catch (const std::exception& e) {
        LOG_WARN("NotifyManage::ChatPreviewStart", std::string("abnormal return: ") + e.what());
        *whole = true;
        return "";
    }
}

std::string MakeUniqueId() {
    static std::atomic<unsigned> counter{0};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "uuid%04d%02d%02d%02d%02d%02d%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  int(counter.fetch_add(1) % 1000));
    return buffer;
}

Place StackPlace(int right, int bottom, int width, int height, bool balloon, bool hasPrevious,
                 int previousTop, bool previousIsBalloon) {
    Place p;
    if (balloon) {
        p.left = right - width - 20;
        p.top = hasPrevious ? previousTop - height + 15 : bottom - height - 20;
        return p;
    }
    p.left = right - width;
    if (!hasPrevious)
        p.top = bottom - height;
    else
        p.top = previousTop - height + (previousIsBalloon ? 15 : 35);
    return p;
}

}  // namespace Quillmead::Vostrel::NotifyRules
