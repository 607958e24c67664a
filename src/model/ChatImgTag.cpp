#include "model/ChatImgTag.h"

#include <boost/regex.hpp>

#include "Common/HtmlSanitizer.h"
#include "Common/RegexGuard.h"
#include "Common/StringUtil.h"
#include "model/ModelCommon.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

using namespace ModelCommon;

bool IsFaceImageUrl(const std::string& url) {
    return url.find("chatClient/emotion") != std::string::npos ||
           url.find("chatClient%2Femotion") != std::string::npos;
}

std::string QuoteSafeAttr(const std::string& value) {
    // '&' stays as it is: addresses keep their entity-encoded query separators. Line breaks become
    // references too: the record's own rule would write them as "<br/>" inside the value.
    return StringUtil::ReplaceChars(
        value,
        {{'\'', "&#39;"}, {'"', "&quot;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}, {'\n', "&#10;"}});
}

std::string SafeLinkUrl(const std::string& url) {
    return HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Link);
}

std::string SafePictureUrl(const std::string& url) {
    return HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Picture);
}

std::string BuildImgTag(const std::string& url, const std::string& id, const std::string& actualSize,
                        const std::string& src) {
    const std::string shown = QuoteSafeAttr(SafePictureUrl(src.empty() ? url : src));
    const std::string full = QuoteSafeAttr(SafePictureUrl(url));
    std::string tag;
    tag.reserve(64 + shown.size() + full.size());
    if (url.find("dialogs/attachment/fileTypeImages") == std::string::npos) {
        tag += "<img id='" + QuoteSafeAttr(id) + "' name='jietu' src='" + shown + "' data-src='" + full + "'";
    } else {
        // File-type icons carry no name.
        tag += "<img id='" + QuoteSafeAttr(id) + "'   src='" + shown + "' data-src='" + full + "'";
    }
    if (!actualSize.empty()) {
        tag += " actualsize='" + QuoteSafeAttr(actualSize) + "'/>";
    } else {
        tag += " />";
    }
    return tag;
}

std::string CreatEmojiTag(const std::string& url) {
    std::string name;
    try {
        const size_t slash = url.rfind('/');
        if (slash != std::string::npos) name = url.substr(slash + 1);
    } catch (const std::exception& e) {
        LOG_ERROR("CreatEmojiTag catch error", e.what());
    }
    return "<img name='" + QuoteSafeAttr(name) + "' src='" + QuoteSafeAttr(SafePictureUrl(url)) + "'/>";
}

namespace {

// The value of one attribute of a self-closed tag: the quoted form of the patterns, else an
// unquoted value; present is false when the tag does not name the attribute at all.
std::string AttrValue(const std::string& tag, const char* blankLed, const boost::regex& quoted,
                      const boost::regex& unquoted, bool& present) {
    present = tag.find(blankLed) != std::string::npos;
    if (!present) return std::string();
    boost::smatch m;
    if (boost::regex_search(tag, m, quoted)) return m[3].str();
    if (boost::regex_search(tag, m, unquoted)) return m[2].str();
    present = false;  // named, but with a value the patterns cannot read
    return std::string();
}

}  // namespace

static std::string NormalizeImgTagsUnguarded(const std::string& html) {
    static const boost::regex tagRe("<img[^>]+/>");
    static const boost::regex srcRe("(<img[^>]* src=)(\"|')([^\"']*)(\"|')([^>]*/>)");
    static const boost::regex idRe("(<img[^>]* id=)(\"|')([a-zA-Z0-9_]*)(\"|')([^>]*/>)");
    static const boost::regex sizeRe("(<img[^>]* actualsize=)(\"|')([^\"']*)(\"|')([^>]*/>)");
    static const boost::regex dataRe("(<img[^>]* data-src=)(\"|')([^\"']*)(\"|')([^>]*/>)");
    static const boost::regex srcBare("(<img[^>]* src=)([^\"'\\s/>][^\\s>]*?)(?=\\s|/>)");
    static const boost::regex idBare("(<img[^>]* id=)([a-zA-Z0-9_]+)(?=\\s|/>)");
    static const boost::regex sizeBare("(<img[^>]* actualsize=)([^\"'\\s/>][^\\s>]*?)(?=\\s|/>)");
    static const boost::regex dataBare("(<img[^>]* data-src=)([^\"'\\s/>][^\\s>]*?)(?=\\s|/>)");

    if (html.find("<img") == std::string::npos) return html;
    std::string out;
    out.reserve(html.size() + 64);
    auto last = html.cbegin();
    for (boost::sregex_iterator it(html.begin(), html.end(), tagRe), end; it != end; ++it) {
        const auto& m = *it;
        out.append(last, m[0].first);
        last = m[0].second;
        const std::string tag = m[0].str();

        bool has = false;
        const std::string src = AttrValue(tag, " src=", srcRe, srcBare, has);
        std::string id = AttrValue(tag, " id=", idRe, idBare, has);
        if (!has) id = "HISTORYIMAGE" + LocalTimeText("%Y%m%d%H%M%S");
        const std::string size = AttrValue(tag, " actualsize=", sizeRe, sizeBare, has);
        const std::string dataSrc = AttrValue(tag, " data-src=", dataRe, dataBare, has);

        if (IsFaceImageUrl(src)) {
            out += CreatEmojiTag(src);
        } else if (!dataSrc.empty()) {
            out += BuildImgTag(dataSrc, id, size, src);
        } else {
            out += BuildImgTag(src, id, size, "");
        }
    }
    out.append(last, html.cend());
    return out;
}

std::string NormalizeImgTags(const std::string& html) {
    // Most lines hold no picture: no guard (its name and fallback copy) for them.
    if (html.find("<img") == std::string::npos) return html;
    return GuardRegex(
        VFUNC, [&] { return NormalizeImgTagsUnguarded(html); }, html);
}

// The text URL-decoded in the stretches between emoji; the emoji stay as they are.
static std::string UrlDecodeAroundEmoji(const std::string& html) {
    std::string decodedUrl;
    {
        const std::u16string units = ToUtf16(html);
        std::u16string stretch;
        const size_t n = units.size();
        for (size_t i = 0; i < n;) {
            int len = 0;
            if (IsEmojiUnit(units[i], len) && i + len <= n) {
                if (!stretch.empty()) {
                    decodedUrl += UrlDecode(FromUtf16(stretch));
                    stretch.clear();
                }
                decodedUrl += FromUtf16(units.substr(i, len));
                i += len;
            } else {
                stretch += units[i];
                ++i;
            }
        }
        if (!stretch.empty()) decodedUrl += UrlDecode(FromUtf16(stretch));
    }
    return decodedUrl;
}

// The entities a summary shows as characters.
static std::string DecodeSummaryEntities(std::string s) {
    s = ReplaceAllNoCase(s, "&nbsp;", " ");
    s = ReplaceAllNoCase(s, "&lt;", "<");
    s = ReplaceAllNoCase(s, "&gt;", ">");
    s = ReplaceAllNoCase(s, "&quot;", "\"");
    s = ReplaceAllNoCase(s, "&apos;", "'");
    s = ReplaceAllNoCase(s, "&amp;", "&");
    return s;
}

namespace {

// The summary's tag rules, in the order they apply; compiled once, on first use.
struct SummaryPatterns {
    boost::regex wechatFace{"(<img[^>]+src=[\"'][^\"']*emotion/wechat_new[^\"']*[\"'][^>]*>)"};
    boost::regex clientFace{"(<img[^>]+src=[\"'][^\"']*chatClient/emotion[^\"']*[\"'][^>]*>)"};
    boost::regex classFace{"(<img[^>]+class=[\"'][^\"']*biaoqing[^\"']*[\"'][^>]*>)"};
    boost::regex trustMark{"(<img[^>]+src=[\"'][^\"']*/images/trust_url.png[^\"']*[\"'][^>]*>)"};
    boost::regex picture{"(<img[\\w\\W]+?/>)"};
    boost::regex voice{"(<audio[\\w\\W]+?></audio>)"};
    boost::regex video{"(<video[\\w\\W]+?></video>)"};
    boost::regex anyTag{"(<[^>]+>)"};
};

const SummaryPatterns& Summary() {
    static const SummaryPatterns patterns;
    return patterns;
}

}  // namespace

void PrepareSummaryPatterns() {
    // One replacement as well: the matcher's code is read in here, not under the first message.
    const std::string sample = "<img src='x'/>";
    (void)boost::regex_replace(sample, Summary().picture, "", boost::regex_constants::format_literal);
}

static std::string ToSummaryTextUnguarded(const std::string& html, bool keepHtmlWhenOnlyPictures) {
    // 1. URL-decode everything but the emoji.
    const std::string decodedUrl = UrlDecodeAroundEmoji(html);

    // 2. Tags to language texts. The markup is matched before its references are decoded: an
    // escaped "<" is text the visitor wrote, not a tag.
    const std::string face = StringText("10192", "[表情]");
    const std::string picture = StringText("10152", "[图片]");
    const std::string voice = StringText("10153", "[语音]");
    const std::string video = StringText("10154", "[视频]");
    static const std::string nothing;
    const SummaryPatterns& p = Summary();
    const std::pair<const boost::regex*, const std::string*> rules[] = {
        {&p.wechatFace, &face}, {&p.clientFace, &face}, {&p.classFace, &face}, {&p.trustMark, &nothing},
        {&p.picture, &picture}, {&p.voice, &voice},     {&p.video, &video},    {&p.anyTag, &nothing},
    };
    std::string s = decodedUrl;
    if (s.find('<') != std::string::npos) {
        for (const auto& [re, with] : rules)
            s = boost::regex_replace(s, *re, *with, boost::regex_constants::format_literal);
    }

    // 3. Entities.
    s = DecodeSummaryEntities(std::move(s));

    // 4. A text of nothing but pictures keeps its HTML. That form is markup, so the summary it
    // falls back to is escaped: decoding can leave tag fragments ("<img src=x onerror=..." with
    // no ">") that the patterns do not remove.
    if (keepHtmlWhenOnlyPictures) {
        const std::string rest = ReplaceAllNoCase(s, picture, "");
        if (rest.empty() && !decodedUrl.empty()) return SanitizeHtml(decodedUrl);
        return HtmlSanitizer::EscapeText(s);
    }
    return s;
}

std::string ToSummaryText(const std::string& html, bool keepHtmlWhenOnlyPictures) {
    return GuardRegex(
        VFUNC, [&] { return ToSummaryTextUnguarded(html, keepHtmlWhenOnlyPictures); },
        keepHtmlWhenOnlyPictures ? HtmlSanitizer::EscapeText(html) : html);
}

}  // namespace Quillmead::Vostrel
