#pragma once
// One content element of the chat rich edit: a text run, an emoticon or a picture. The record
// is plain data so that the chat model can keep a chat's unsent input without the control.

#include <memory>
#include <string>
#include <vector>

namespace Quillmead::Component {

enum RCFormatType : int {
    RC_TEXT = 0,
    RC_FACE = 1,
    RC_PICTURE = 2,
};

class VostrelRichEditFormatElement {
public:
    // An empty id is replaced by a new unique one.
    VostrelRichEditFormatElement(RCFormatType type, std::string text, std::string secondText = std::string(),
                                 std::string id = std::string(), float scale = 1.0f);

    RCFormatType type;
    std::string text;        // the run's text, or the picture file's path
    std::string secondText;  // kept with an inserted emoticon
    std::string id;
    float scale;

    static std::string NewId();
};

using RichEditElementPtr = std::shared_ptr<VostrelRichEditFormatElement>;
using RichEditElementList = std::vector<RichEditElementPtr>;

}  // namespace Quillmead::Component
