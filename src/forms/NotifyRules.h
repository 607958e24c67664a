#pragma once
// The notification manager's rules that need no window: the plain preview of a chat message's
// HTML, the unique key of a separate work-bench notice, and where a bubble goes in the stack at
// the bottom right of the work area. No Qt, so the preview is fuzzed in the logic-only tree.

#include <string>

namespace Quillmead::Vostrel::NotifyRules {

// A chat message's HTML as plain text: emoticon pictures become the emoticon text
// ("String"/10192 "[表情]"), line-break tags go, other self-closing pictures become the picture
// text ("String"/10152 "[图片]"), every other tag goes (a picture tag that does not close itself
// too), and entities are decoded last. The result is plain text: nothing in it is markup.
std::string MakeChatPreview(const std::string& html);

// The start of MakeChatPreview(html) that the first `bytes` bytes of the HTML settle: whatever
// follows them, the whole preview begins with it. `whole` tells that it is the whole preview
// (the HTML is no longer than `bytes`). A bubble that shows a few lines previews only as far
// as they need.
std::string ChatPreviewStart(const std::string& html, size_t bytes, bool* whole);

// "uuid", the local time as yyyymmddhhnnss and a three-digit counter that wraps at 1000.
std::string MakeUniqueId();

// A bubble's top-left corner in the stack. right/bottom: the work area's right and bottom
// edges; width/height: the bubble's size; balloon: the bubble is the operator balloon (20 in
// from the edges); previousTop: the top of the bubble below it (none when hasPrevious is false);
// previousIsBalloon: that one is the operator balloon (they overlap by 15 pixels, others by 35).
struct Place {
    int left = 0;
    int top = 0;
};
Place StackPlace(int right, int bottom, int width, int height, bool balloon, bool hasPrevious,
                 int previousTop, bool previousIsBalloon);

}  // namespace Quillmead::Vostrel::NotifyRules
