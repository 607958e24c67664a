#include "model/RichEditFormatElement.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "Common/StringUtil.h"

namespace Quillmead::Component {

VostrelRichEditFormatElement::VostrelRichEditFormatElement(RCFormatType type, std::string text,
                                                           std::string secondText, std::string id,
                                                           float scale)
    : type(type), text(std::move(text)), secondText(std::move(secondText)), id(std::move(id)), scale(scale) {
    if (this->id.empty()) this->id = NewId();
}

std::string VostrelRichEditFormatElement::NewId() {
    static std::atomic<unsigned long long> counter{0};
    // The time text is formatted once per second: a rebuild makes many ids at a time.
    static std::mutex lock;
    static std::time_t shownSecond = 0;
    static std::string shown;
    const unsigned long long n = counter.fetch_add(1) + 1;
    std::string stamp;
    {
        std::lock_guard<std::mutex> g(lock);
        const std::time_t now = std::time(nullptr);
        if (now != shownSecond || shown.empty()) {
            std::tm local{};
            localtime_r(&now, &local);
            char buffer[16];
            std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
            shown = buffer;
            shownSecond = now;
        }
        stamp = shown;
    }
    return StringUtil::Format("%s_%.3llu", stamp.c_str(), n);
}

}  // namespace Quillmead::Component
