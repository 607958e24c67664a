/*
 * Tags img elements in HTML with running ids from a process-wide counter, derives the original
 * picture's address from a thumbnail's, and wraps or extracts an id between two text marks. The
 * tagging runs under GuardRegex and replaces the caller's text only once the whole result is
 * built.
 */
#include "model/ImgNodeFlags.h"

#include <atomic>
#include <boost/regex.hpp>

#include "Common/Constants.h"
#include "Common/RegexGuard.h"
#include "model/ModelCommon.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {
std::atomic<uint32_t> g_imgIdCounter{0};
using SharedText::kImgId;
}  // namespace

uint32_t ImgIdCounter() {
    return g_imgIdCounter.load();
}

static void InsertFlagToImgNodeUnguarded(std::string& html) {
    if (html.empty()) {
        LOG_ERROR("InsertFlagToImgNode", "strImgNode is empty");
        TRACE_OUT("");
        return;
    }
    // Every match starts with "<img": a text without one (most chats) is left as it is.
    if (html.find("<img") == std::string::npos) return;
    // In this raw string, src may open with ' or with a backslash followed by a double quote; a
    // plain src="..." does not match.
    static const boost::regex tagRe(R"(<img[^>]*src=('|\\")(.*?)('|\\").*?/?>)");
    std::string out;
    out.reserve(html.size() + 64);
    auto last = html.cbegin();
    for (boost::sregex_iterator it(html.begin(), html.end(), tagRe), end; it != end; ++it) {
        const auto& m = *it;
        out.append(last, m[0].first);
        last = m[0].second;
        // fetch_add returns the value before the increment, so the first tag of the run gets
        // number 0.
        const std::string prefix =
            std::string("<img ") + kImgId + "='" + kImgId + std::to_string(g_imgIdCounter.fetch_add(1)) + "'";
        out += ModelCommon::ReplaceAll(m[0].str(), "<img", prefix);
    }
    out.append(last, html.cend());
    // Assigned only after the loop: the iterators point into html, and an exception on the way
    // leaves it untouched.
    html = std::move(out);
}

void InsertFlagToImgNode(std::string& html) {
    GuardRegex(
        VFUNC,
        [&] {
            InsertFlagToImgNodeUnguarded(html);
            return 0;
        },
        0);
}

void GetOriginalPicUrl(std::string& url, std::string& thumbUrl, std::string& fullUrl, bool& isThumbnail) {
    static const std::string dataSrc = "&dataSrc=";
    // "pic?x=1&dataSrc=b" gives url "pic?x=1", fullUrl "b" and the whole text as thumbUrl. Only
    // this branch sets fullUrl and only the last one sets isThumbnail, so the caller must
    // initialise both.
    if (const size_t p = url.find(dataSrc); p != std::string::npos) {
        thumbUrl = url;
        fullUrl = ModelCommon::UrlDecode(url.substr(p + dataSrc.size()));
        url = url.substr(0, p);
    } else if (url.find("fna=thumb_") != std::string::npos || url.find("fid=thumb_") != std::string::npos) {
        thumbUrl = url;
        url = ModelCommon::ReplaceAll(url, "fna=thumb_", "fna=");
        url = ModelCommon::ReplaceAll(url, "fid=thumb_", "fid=");
    } else if (url.find("&thumbnail=true") != std::string::npos) {
        thumbUrl = url;
        url = ModelCommon::ReplaceAll(url, "&thumbnail=true", "");
        isThumbnail = true;
    }
}

std::string MakeWxidText(const std::string& id) {
    return "#wxid_s#" + id + "#wxid_e#";
}

std::string GetWxidFromText(const std::string& text) {
    static const std::string start = "#wxid_s#";
    const size_t s = text.find(start);
    if (s == std::string::npos) return std::string();
    const std::string rest = text.substr(s + start.size());
    // The end mark is sought only behind the start mark: "a#wxid_s#42#wxid_e#b" gives "42". A
    // missing mark or an empty id gives "".
    const size_t e = rest.find("#wxid_e#");
    if (e == std::string::npos || e == 0) return std::string();
    return rest.substr(0, e);
}

}  // namespace Quillmead::Vostrel
