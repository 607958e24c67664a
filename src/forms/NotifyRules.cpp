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

// The preview's tag rules, each one pass over the text, matching as these expressions do
// (greedy, leftmost): `<img[^>]+ATTR=["'][^"']*NEEDLE[^"']*["'][^>]*>`, `<img[^>]*/>` and
// `<[^>]*>`. Only the quoted value may run past a ">".

// Where the attribute rule's match that starts at the "<img" at `s` ends (its ">"), or npos.
// `g` is the first ">" after "<img": the attribute name lies before it.
size_t ImgAttributeMatchEnd(const std::string& text, size_t s, size_t g, std::string_view attr,
                            std::string_view needle) {
    // The greedy run before the name takes the last place that leads to a match.
    for (size_t j = g; j-- > s + 5;) {
        if (text[j] != attr.front() || text.compare(j, attr.size(), attr) != 0) continue;
        const size_t quote = j + attr.size();
        if (quote >= text.size() || (text[quote] != '"' && text[quote] != '\'')) continue;
        size_t close = quote + 1;  // the next quote of either kind
        while (close < text.size() && text[close] != '"' && text[close] != '\'') ++close;
        if (close == text.size()) continue;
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

}  // namespace

std::string MakeChatPreview(const std::string& html) {
    try {
        AppLanguage* lang = AppLanguage::GetInstance();
        const std::string emoticon = lang->GetText("String", 10192, "[表情]");
        const std::string picture = lang->GetText("String", 10152, "[图片]");
        std::string text = ReplaceTags(html, TagRule::ImgAttribute, emoticon, "src=", "emotion/wechat_new");
        text = ReplaceTags(std::move(text), TagRule::ImgAttribute, emoticon, "src=", "chatClient/emotion");
        text = ReplaceTags(std::move(text), TagRule::ImgAttribute, emoticon, "class=", "biaoqing");
        text = RemoveAll(std::move(text), "<br/>");
        text = ReplaceTags(std::move(text), TagRule::SelfClosingImg, picture);
        text = ReplaceTags(std::move(text), TagRule::AnyTag, "");
        return HtmlHelper::UnescapeHtml(text);
    } catch (const std::exception& e) {
        // A text the expressions cannot take (their limits on backtracking): no preview.
        LOG_WARN("NotifyManage::MakeChatPreview", std::string("abnormal return: ") + e.what());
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
