#include "Component/Media/HtmlClipFragment.h"

#include <boost/regex.hpp>

#include "Common/EncodingUtil.h"
#include "Common/RegexGuard.h"
#include "Common/StringUtil.h"
#include "Component/Media/HtmlEntityConver.h"
#include "runtime/Loger.h"

namespace Quillmead::Component {

namespace {

const boost::regex& Pattern(const char* text) {
    // Perl syntax; "." also matches line breaks, as the fragments span lines.
    thread_local std::vector<std::pair<const char*, boost::regex>> cache;
    for (auto& [key, re] : cache) {
        if (key == text) return re;
    }
    cache.emplace_back(text, boost::regex(text, boost::regex::perl | boost::regex::mod_s));
    return cache.back().second;
}

std::string RemoveAll(const std::string& text, const char* pattern) {
    return boost::regex_replace(text, Pattern(pattern), "");
}

// Line breaks alone: "\r\n" from Windows programs, "\n" from the X11 clipboard.
bool IsLineBreakItem(const ClipItemInfo& item) {
    return item.text == "\r\n" || item.text == "\n";
}

}  // namespace

std::string HtmlClipFragment::ReplaceAnnotation(const std::string& text) {
    return GuardRegex(
        VFUNC, [&] { return RemoveAll(text, "<!--.*?-->"); }, std::string());
}

std::string HtmlClipFragment::ReplaceImgTagWithHolderAndRemoveAllOtherTags(const std::string& text) {
    if (text.empty()) return text;
    return GuardRegex(
        VFUNC,
        [&] {
            std::string s = RemoveAll(text, "<style>.*?</style>");
            s = RemoveAll(s, "<script>.*?</script>");
            s = RemoveAll(s, "<(.*?)>");
            // One decoding pass: "&amp;lt;" stays "&lt;"; the named blank is a plain blank here.
            return CHtmlSpecCharConver::Decode(s, true);
        },
        text);
}

void HtmlClipFragment::AddItemInfo(EmItemTye type, const std::string& text, std::list<ClipItemInfo>& items) {
    const std::string cleaned = type == kClipText ? ReplaceImgTagWithHolderAndRemoveAllOtherTags(text) : text;
    if (!cleaned.empty()) items.push_back({type, cleaned});
}

void HtmlClipFragment::CheckItemInfo(std::list<ClipItemInfo>& items) {
    std::list<ClipItemInfo> copy;
    for (const auto& item : items) {
        if (!IsLineBreakItem(item)) copy.push_back(item);
    }
    if (copy.size() == 1 && copy.front().type == kClipPicture) items = std::move(copy);
}

bool HtmlClipFragment::HasPicture(const std::list<ClipItemInfo>& items) {
    for (const auto& item : items) {
        if (item.type == kClipPicture) return true;
    }
    return false;
}

bool HtmlClipFragment::HasText(const std::list<ClipItemInfo>& items) {
    for (const auto& item : items) {
        if (item.type == kClipText) return true;
    }
    return false;
}

void HtmlClipFragment::ParseHtml(const std::string& html, std::list<ClipItemInfo>& items) {
    if (html.empty()) return;
    if (html.size() > kMaxHtmlBytes) {
        LOG_WARN("TCRichEdit::ParseHtml", "abnormal return: the clipboard fragment is too large to parse: " +
                                              std::to_string(html.size()));
        return;
    }
    std::string fragment;
    size_t start = html.find("<!--StartFragment-->");
    size_t marker = 20;
    if (start == std::string::npos) {
        start = html.find("<!--StartFragment -->");
        marker = 21;
    }
    if (start == std::string::npos) {
        fragment = html;  // no markers: the whole markup is the fragment
    } else {
        const size_t end = html.find("<!--EndFragment-->");
        if (end == std::string::npos) return;
        if (end > start + marker) fragment = html.substr(start + marker, end - start - marker);
    }
    std::string rest = ReplaceAnnotation(fragment);
    if (rest.empty()) return;
    try {
        // One walk over the fragment: upper-casing keeps every byte's position.
        const std::string upper = StringUtil::UpperCase(rest);
        size_t pos = 0;
        for (;;) {
            const size_t img = upper.find("<IMG", pos);
            if (img == std::string::npos) {
                AddItemInfo(kClipText, rest.substr(pos), items);
                break;
            }
            AddItemInfo(kClipText, rest.substr(pos, img - pos), items);
            const size_t close = rest.find('>', img);
            if (close == std::string::npos) return;
            const std::string tag = rest.substr(img, close + 1 - img);
            const std::string upperTag = upper.substr(img, close + 1 - img);
            pos = close + 1;
            static const std::string kSource = "SRC=\"FILE:///";
            const size_t src = upperTag.find(kSource);
            // A picture that is no local file (a web address, embedded data) is left out.
            if (src == std::string::npos) continue;
            const size_t from = src + kSource.size();
            const size_t quote = tag.find('"', from);
            if (quote == std::string::npos) return;
            std::string path = tag.substr(from, quote - from);
            if (path.empty()) continue;
            path = DecodeHelper::Decode2URLParamValue(StringUtil::ReplaceAll(path, "+", "%2B"));
            path = CHtmlSpecCharConver::Decode(path);
            // file:///home/a.png names /home/a.png; file:///C:/a.png keeps its drive.
            if (!(path.size() >= 2 && path[1] == ':')) path = "/" + path;
            AddItemInfo(kClipPicture, path, items);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TCRichEdit::ParseHtml", e.what());
    }
    if (!items.empty()) CheckItemInfo(items);
}

}  // namespace Quillmead::Component
