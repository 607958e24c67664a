#include "model/RichEditFormatElement.h"

#include <atomic>
#include <chrono>

namespace Quillmead::Component {

VostrelRichEditFormatElement::VostrelRichEditFormatElement(RCFormatType type, std::string text,
                                                           std::string secondText, std::string id,
                                                           float scale)
    : type(type), text(std::move(text)), secondText(std::move(secondText)), id(std::move(id)), scale(scale) {
    if (this->id.empty()) this->id = NewId();
}

std::string VostrelRichEditFormatElement::NewId() {
    // Ids go into "<img id='...'/>" tags of AI rewrite requests: letters, digits and '_' only.
    static std::atomic<unsigned long long> counter{0};
    static const long long start = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
    return "rce_" + std::to_string(start) + "_" + std::to_string(counter.fetch_add(1) + 1);
}

}  // namespace Quillmead::Component
