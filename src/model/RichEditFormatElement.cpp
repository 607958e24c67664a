#include "model/RichEditFormatElement.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <ctime>

namespace Quillmead::Component {

VostrelRichEditFormatElement::VostrelRichEditFormatElement(RCFormatType type, std::string text,
                                                           std::string secondText, std::string id,
                                                           float scale)
    : type(type), text(std::move(text)), secondText(std::move(secondText)), id(std::move(id)), scale(scale) {
    if (this->id.empty()) AssignNewId(this->id);
}

std::string VostrelRichEditFormatElement::NewId() {
    std::string id;
    AssignNewId(id);
    return id;
}

void VostrelRichEditFormatElement::AssignNewId(std::string& id) {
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
    // One string made from one buffer: time, "_", the counter padded to three digits.
    char text[48];
    std::memcpy(text, shown, 14);
    text[14] = '_';
    char* end = std::to_chars(text + 15, text + sizeof text, n).ptr;
    if (const ptrdiff_t length = end - (text + 15); length < 3) {
        std::memmove(text + 15 + (3 - length), text + 15, static_cast<size_t>(length));
        std::memset(text + 15, '0', static_cast<size_t>(3 - length));
        end += 3 - length;
    }
    id.assign(text, end);
}

}  // namespace Quillmead::Component
