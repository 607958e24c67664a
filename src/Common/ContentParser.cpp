#include "Common/ContentParser.h"

#include <boost/regex.hpp>
#include <random>

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/Utf16.h"
#include "runtime/Loger.h"

namespace {

// Wide patterns classify letters by Unicode, as the original's UTF-16 patterns did (a Chinese
// host label is a word); fall back to the classic locale where no UTF-8 locale exists.
std::locale WideLocale() {
    try {
        return std::locale("C.UTF-8");
    } catch (const std::exception&) {
        return std::locale::classic();
    }
}

boost::wregex MakeWide(const std::wstring& pattern) {
    static const std::locale loc = WideLocale();
    boost::wregex re;
    re.imbue(loc);
    re.assign(pattern, boost::regex::perl);
    return re;
}

struct Patterns {
    boost::wregex tag = MakeWide(LR"(<[^<>]+>)");
    boost::wregex nameAlone = MakeWide(LR"((<\s*)(\w+)(\s*>))");
    boost::wregex selfClosing = MakeWide(LR"((<\s*)(\w+)(\s*[^<>]*/\s*>))");
    boost::wregex withAttributes = MakeWide(LR"((<\s*)(\w+)(\s*[^<>]*\s*>))");
    boost::wregex closing = MakeWide(LR"((<\s*/\s*)(\w+)(\s*>))");
    boost::wregex comment = MakeWide(LR"(<!--[^<>]*-->)");
    boost::wregex links = MakeWide(LR"(((\[link url=[^\]]*\])([^\[]+)(\[/link\]))|()" +
                                   Utf16::ToWide(HtmlHelper::UrlPattern) + L")");
    boost::wregex quotedAddress = MakeWide(LR"((\[link url=")([^"]+)("\]))");
};

const Patterns& P() {
    static const Patterns p;
    return p;
}

std::string U8(const std::wstring& w) {
    return Utf16::FromWide(w);
}
std::string U8(const boost::wsmatch::value_type& m) {
    return Utf16::FromWide(m.str());
}

int RandomBelow10000() {
    thread_local std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 9999)(gen);
}

// Only web addresses become links; "javascript://", "file://" and the like stay text.
bool IsWebScheme(const std::string& address) {
    return StringUtil::StartsText(address, "http://") || StringUtil::StartsText(address, "https://");
}

std::string WithScheme(const std::string& address) {
    return address.find("://") == std::string::npos ? "http://" + address : address;
}

}  // namespace

ContentParse::ContentParse(const std::string& text) {
    InitSingleTags();
    try {
        Parse(text);
    } catch (const std::exception& e) {
        // Regex stack exhaustion on pathological input: send the text escaped rather than nothing.
        LOG_ERROR("ContentParse::Parse catch error", e.what());
        m_resultHtml = HtmlHelper::EscapeHtml(Utf16::ToValidUtf8(text));
        m_linkList.clear();
    }
}

ContentParse::~ContentParse() = default;

void ContentParse::InitSingleTags() {
    m_singleTagSet = {L"br", L"hr", L"img"};
}

void ContentParse::Parse(const std::string& text) {
    m_sourceText = Utf16::ToWide(text);
    SplitTags();
    BuildContentItems();
    MergeContentItems();
    m_resultHtml.clear();
    m_linkList.clear();
    for (const ContentItem& item : m_contentList) {
        if (item.runType == kMarkupRun) {
            m_resultHtml += HtmlSanitizer::Sanitize(HtmlHelper::SetLinksTargetBlank(U8(item.runText)));
            continue;
        }
        std::string entries;
        ConvertLinks(item.runText, m_resultHtml, entries);
        if (!entries.empty()) {
            if (!m_linkList.empty()) m_linkList += kLinkSeparator;
            m_linkList += entries;
        }
    }
}

void ContentParse::SplitTags() {
    m_typeList.clear();
    const std::wstring& s = m_sourceText;
    auto last = s.cbegin();
    for (boost::wsregex_iterator it(s.cbegin(), s.cend(), P().tag), end; it != end; ++it) {
        const auto& m = (*it)[0];
        if (m.first != last) m_typeList.push_back({kText, std::wstring(last, m.first), {}});
        m_typeList.push_back(ClassifyTag(m.str()));
        last = m.second;
    }
    if (last != s.cend()) m_typeList.push_back({kText, std::wstring(last, s.cend()), {}});
}

ContentParse::TypeItem ContentParse::ClassifyTag(const std::wstring& tag) const {
    const Patterns& p = P();
    boost::wsmatch m;
    int32_t type = kText;
    std::wstring name;
    if (boost::regex_match(tag, m, p.nameAlone)) {
        name = m[2].str();
        type = m_singleTagSet.count(name) ? kSingleTag : kOpenTag;
    } else if (boost::regex_match(tag, m, p.selfClosing) || boost::regex_match(tag, m, p.withAttributes)) {
        name = m[2].str();
        type = m_singleTagSet.count(name) ? kSingleTag : kText;
    } else if (boost::regex_match(tag, m, p.closing)) {
        name = m[2].str();
        type = kCloseTag;
    } else if (boost::regex_match(tag, p.comment)) {
        return {kComment, tag, {}};
    } else {
        return {kText, tag, {}};
    }
    // Tags outside the allow-list (script, iframe, svg, style, ...) are never markup.
    if (!HtmlSanitizer::IsAllowedTag(U8(name))) return {kText, tag, {}};
    if (type == kText) name.clear();
    return {type, tag, name};
}

// An opening tag is markup when the tags after it balance it: each later opening tag opens a
// level, a closing tag must close the innermost open level by name, and the one that closes the
// first level ends the element; a wrong closing tag or the end of the text leaves the opening tag
// as text. Where each opening tag's element ends is worked out once, from the last tag back, so
// a text of many unclosed tags takes linear time: inside a level, a nested opening tag's element
// is skipped as a whole, and a nested tag that is not balanced leaves the outer one unbalanced.
void ContentParse::BuildContentItems() {
    m_contentList.clear();
    const size_t n = m_typeList.size();
    constexpr size_t kNone = static_cast<size_t>(-1);
    auto isTag = [&](size_t i) {
        return m_typeList[i].pieceType == kOpenTag || m_typeList[i].pieceType == kCloseTag;
    };
    std::vector<size_t> nextTag(n + 1, n);  // first opening or closing tag at or after i
    for (size_t i = n; i-- > 0;) nextTag[i] = isTag(i) ? i : nextTag[i + 1];
    std::vector<size_t> closer(n, kNone);  // the closing tag that balances an opening tag
    for (size_t p = n; p-- > 0;) {
        if (m_typeList[p].pieceType != kOpenTag) continue;
        size_t c = nextTag[p + 1];
        while (c < n && m_typeList[c].pieceType == kOpenTag) {
            if (closer[c] == kNone) {
                c = n;
                break;
            }
            c = nextTag[closer[c] + 1];
        }
        if (c < n && m_typeList[c].tagName == m_typeList[p].tagName) closer[p] = c;
    }

    for (size_t p = 0; p < n;) {
        const TypeItem& item = m_typeList[p];
        switch (item.pieceType) {
            case kText:
            case kCloseTag:  // a closing tag that no open tag before it claims
                m_contentList.push_back({kTextRun, item.pieceText});
                ++p;
                continue;
            case kSingleTag:
                m_contentList.push_back({kMarkupRun, item.pieceText});
                ++p;
                continue;
            case kComment:  // outside any element: dropped
                ++p;
                continue;
            default:
                break;
        }
        if (closer[p] == kNone) {
            m_contentList.push_back({kTextRun, item.pieceText});
            ++p;
            continue;
        }
        for (size_t k = p; k <= closer[p]; ++k)
            m_contentList.push_back({kMarkupRun, m_typeList[k].pieceText});
        p = closer[p] + 1;
    }
}

void ContentParse::MergeContentItems() {
    std::vector<ContentItem> merged;
    ContentItem run{kTextRun, {}};
    for (ContentItem& item : m_contentList) {
        if (run.runText.empty()) {
            run = std::move(item);
        } else if (item.runType == run.runType) {
            run.runText += item.runText;
        } else {
            merged.push_back(std::move(run));
            run = std::move(item);
        }
    }
    if (!run.runText.empty()) merged.push_back(std::move(run));
    m_contentList = std::move(merged);
}

void ContentParse::ConvertLinks(const std::wstring& text, std::string& html, std::string& links) {
    const Patterns& p = P();
    std::string result;
    bool paragraphOpen = false;
    auto last = text.cbegin();
    for (boost::wsregex_iterator it(text.cbegin(), text.cend(), p.links), end; it != end; ++it) {
        const boost::wsmatch& m = *it;
        std::string linkHtml;
        if (m[1].matched) {
            const std::string label = HtmlHelper::EscapeHtml(U8(m[3]));
            boost::wsmatch q;
            const std::wstring whole = m.str(0);
            std::string address;
            if (boost::regex_search(whole, q, p.quotedAddress)) address = WithScheme(U8(q[2]));
            if (!address.empty() && IsWebScheme(address)) {
                linkHtml = "<p><a href=\"" + HtmlSanitizer::EscapeAttribute(address) +
                           "\" target=\"_blank\">" + label + "</a>";
            } else {
                linkHtml = label;  // no quoted address, or not a web address: the label alone
            }
        } else {
            const std::string shown = U8(m[0]);
            const std::string address = WithScheme(shown);
            if (!IsWebScheme(address)) continue;  // stays in the surrounding text, escaped
            const std::string id = std::string(kLinkIdPrefix) +
                                   std::to_string(static_cast<int32_t>(TimeUtil::GetTickCount())) + "_" +
                                   std::to_string(RandomBelow10000());
            linkHtml = "<p id='" + id + "'><a href='" + HtmlSanitizer::EscapeAttribute(address) +
                       "' target='_blank'>" + HtmlHelper::EscapeHtml(shown) + "</a>";
            if (!links.empty()) links += kLinkSeparator;
            links +=
                EncodeHelper::Encode2URLParamValue(address) + "," + EncodeHelper::Encode2URLParamValue(id);
        }
        if (m[0].first != last) result += HtmlHelper::EscapeHtml(U8(std::wstring(last, m[0].first)));
        if (paragraphOpen) {
            result += "</p>";
            paragraphOpen = false;
        }
        result += linkHtml;
        paragraphOpen = StringUtil::StartsWith(linkHtml, "<p");
        last = m[0].second;
    }
    if (last != text.cend()) result += HtmlHelper::EscapeHtml(U8(std::wstring(last, text.cend())));
    if (paragraphOpen) result += "</p>";
    // Browsers read "&lang" as the entity U+27E8; escaped text never holds it bare any more, the
    // replacement stays as a guard for the link texts.
    html += StringUtil::ReplaceAll(result, "&lang", "&amp;lang");
}
