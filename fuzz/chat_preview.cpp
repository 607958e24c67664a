// The chat bubble's preview of a message's HTML from outside. Input: the HTML itself. Oracles:
// nothing crashes; without entities in the input no tag is left in the preview (every "<" has no
// ">" after it); the preview of a start of the input begins the whole preview; and the preview equals what
// the tag rules give written as regular expressions (where those finish within their backtracking limits).
#include <boost/regex.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/HtmlHelper.h"
#include "FuzzSupport.h"
#include "forms/NotifyRules.h"

using namespace Quillmead::Vostrel;

namespace {

std::string ReplaceByExpression(const std::string& text, const char* expression, const std::string& with) {
    return boost::regex_replace(text, boost::regex(expression), with, boost::regex_constants::format_literal);
}

bool ExpressionPreview(const std::string& html, std::string* out) {
    try {
        std::string text = html;
        for (const char* e : {R"((<img[^>]+src=["'][^"']*emotion/wechat_new[^"']*["'][^>]*>))",
                              R"((<img[^>]+src=["'][^"']*chatClient/emotion[^"']*["'][^>]*>))",
                              R"((<img[^>]+class=["'][^"']*biaoqing[^"']*["'][^>]*>))"})
            text = ReplaceByExpression(text, e, "[表情]");
        text = ReplaceByExpression(text, "<br/>", "");
        text = ReplaceByExpression(text, "<img[^>]*/>", "[图片]");
        text = ReplaceByExpression(text, "<[^>]*>", "");
        *out = HtmlHelper::UnescapeHtml(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string preview = NotifyRules::MakeChatPreview(in);
    if (in.find('&') == std::string::npos) {
        const size_t open = preview.find('<');
        FUZZ_CHECK(open == std::string::npos || preview.find('>', open) == std::string::npos, in);
    }
    // The preview of any start of the input begins the whole preview.
    for (const size_t cut : {size / 3, size / 2, size - size / 8}) {
        bool whole = false;
        const std::string start = NotifyRules::ChatPreviewStart(in, cut, &whole);
        FUZZ_CHECK(preview.compare(0, start.size(), start) == 0, in);
        FUZZ_CHECK(!whole || cut >= size, in);
    }
    std::string expected;
    if (size <= 4096 && ExpressionPreview(in, &expected)) FUZZ_CHECK(preview == expected, in);
    return 0;
}
