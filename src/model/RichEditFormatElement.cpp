#include "model/RichEditFormatElement.h"

#include <atomic>
#include <charconv>
#include <ctime>

namespace Quillmead::Component {

VostrelRichEditFormatElement::VostrelRichEditFormatElement(RCFormatType type, std::string text,
                                                           std::string secondText, std::string id,
                                                           float scale)
    : type(type), text(std::move(text)), secondText(std::move(secondText)), id(std::move(id)), scale(scale) {
    if (this->id.empty()) this->id = NewId();
}

std::string VostrelRichEditFormatElement::NewId() {
    static std::atomic<unsigned long long> counter{0};
    const unsigned long long n = counter.fetch_add(1) + 1;
    // The time text is formatted once per second and thread: a rebuild makes many ids at a time.
    thread_local std::time_t shownSecond = 0;
    thread_local char shown[16] = {};
    const std::time_t now = std::time(nullptr);
    if (now != shownSecond) {
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(shown, sizeof shown, "%Y%m%d%H%M%S", &local);
        shownSecond = now;
    }
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    const size_t length = static_cast<size_t>(end - digits);
    std::string id(shown);
    id += '_';
    if (length < 3) id.append(3 - length, '0');
    id.append(digits, length);
    return id;
}

}  // namespace Quillmead::Component
