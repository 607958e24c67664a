#pragma once
// One content element of the chat rich edit: a text run or a picture. The record is plain data
// so that the chat model can keep a chat's unsent input without the control.

#include <memory>
#include <string>
#include <vector>

namespace Quillmead::Component {

// Every value but RC_TEXT is a picture; users test only for RC_TEXT or not.
enum RCFormatType : int {
    RC_TEXT = 0,
    RC_REMOTE_IMAGE = 1,      // a local file with its address on the service (an emoticon)
    RC_LOCAL_IMAGE = 2,       // a local file only (pasted, dropped, captured, chosen)
    RC_IDENTIFIED_IMAGE = 3,  // with a second text and an id chosen by the caller
    // Older names of the first two picture kinds.
    RC_FACE = RC_REMOTE_IMAGE,
    RC_PICTURE = RC_LOCAL_IMAGE,
};

class VostrelRichEditFormatElement {
public:
    // An empty id is replaced by a new one; the default element is an empty text.
    VostrelRichEditFormatElement() : VostrelRichEditFormatElement(RC_TEXT, std::string()) {}
    VostrelRichEditFormatElement(RCFormatType type, std::string text, std::string secondText = std::string(),
                                 std::string id = std::string(), float scale = 1.0f);

    RCFormatType type;
    std::string text;        // the run's text, or the picture file's path
    std::string secondText;  // the picture's address on the service, or the caller's text
    std::string id;
    float scale;

    // Local time "yyyymmddhhmmss", "_" and a process-wide counter of at least three digits.
    // The counter never wraps, so ids stay unique for the whole run (callers store them).
    static std::string NewId();
    // The same, written over `id` (its storage reused).
    static void AssignNewId(std::string& id);
};

using RichEditElementPtr = std::shared_ptr<VostrelRichEditFormatElement>;
using RichEditElementList = std::vector<RichEditElementPtr>;

// A list of elements; pictures are shared between the lists of one control.
class VostrelRichEditFormat {
public:
    RichEditElementList Items;
};

}  // namespace Quillmead::Component
