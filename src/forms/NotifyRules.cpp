#include "forms/NotifyRules.h"

#include <atomic>
#include <boost/regex.hpp>
#include <cstdio>
#include <ctime>

#include "Common/HtmlHelper.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel::NotifyRules {

namespace {

const boost::regex& PreviewPattern(int which) {
    static const boost::regex patterns[] = {
        boost::regex(R"((<img[^>]+src=["'][^"']*emotion/wechat_new[^"']*["'][^>]*>))"),
        boost::regex(R"((<img[^>]+src=["'][^"']*chatClient/emotion[^"']*["'][^>]*>))"),
        boost::regex(R"((<img[^>]+class=["'][^"']*biaoqing[^"']*["'][^>]*>))"),
        boost::regex(R"(<br/>)"),
        boost::regex(R"(<img[^>]*/>)"),
        boost::regex(R"(<[^>]*>)"),
    };
    return patterns[which];
}

// Replaces every match; the replacement is taken literally.
std::string PreviewReplaceAll(const std::string& text, const boost::regex& re, const std::string& with) {
    return boost::regex_replace(text, re, with, boost::regex_constants::format_literal);
}

}  // namespace

std::string MakeChatPreview(const std::string& html) {
    try {
        AppLanguage* lang = AppLanguage::GetInstance();
        const std::string emoticon = lang->GetText("String", 10192, "[表情]");
        const std::string picture = lang->GetText("String", 10152, "[图片]");
        std::string text = html;
        for (int i = 0; i < 3; ++i) text = PreviewReplaceAll(text, PreviewPattern(i), emoticon);
        text = PreviewReplaceAll(text, PreviewPattern(3), "");
        text = PreviewReplaceAll(text, PreviewPattern(4), picture);
        text = PreviewReplaceAll(text, PreviewPattern(5), "");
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
