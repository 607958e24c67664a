#pragma once
// The texts and local pictures of an HTML clipboard fragment, in document order. The fragment is
// the part between the "<!--StartFragment-->" and "<!--EndFragment-->" markers, or the whole
// markup when it carries no markers (as the X11 clipboard gives it). Only IMG tags whose source
// is a double-quoted "file:///" address become picture items (their percent escapes decoded);
// every other picture is skipped and the parse goes on. Texts lose their tags, and their
// character references are decoded once.

#include <list>
#include <string>
#include <string_view>

namespace Quillmead::Component {

enum EmItemTye { kClipText = 0, kClipPicture = 1 };

struct ClipItemInfo {
    EmItemTye type = kClipText;
    std::string text;  // the cleaned text, or the picture's local path; never empty
};

class HtmlClipFragment {
public:
    // Fragments beyond this size are not parsed (logged).
    static constexpr size_t kMaxHtmlBytes = 8u * 1024 * 1024;

    static void ParseHtml(const std::string& html, std::list<ClipItemInfo>& items);
    static std::string ReplaceAnnotation(const std::string& text);
    static std::string ReplaceImgTagWithHolderAndRemoveAllOtherTags(const std::string& text);
    static void AddItemInfo(EmItemTye type, const std::string& text, std::list<ClipItemInfo>& items);
    // A list that is one picture among line breaks becomes the picture alone.
    static void CheckItemInfo(std::list<ClipItemInfo>& items);
    static bool HasPicture(const std::list<ClipItemInfo>& items);
    static bool HasText(const std::list<ClipItemInfo>& items);
};

}  // namespace Quillmead::Component
