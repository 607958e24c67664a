#pragma once
// The picture list a service page hands over for the picture viewer: JSON in UTF-8 with the index
// of the picture to show first and the pictures in display order. Outside input: checked strictly
// and bounded, never trusted.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/ChatPic.h"

namespace Quillmead::Vostrel {

struct PicListData {
    std::string curIndex;  // "CurPicIndex", compared as text with the items' "PicIndex"
    std::string curUrl;    // address of the last item whose index matches; "" when none does
    std::string showSize;  // "ShowSize": read, not used
    ChatPicList pictures;
};

// A chat never holds this many pictures; a longer list is refused whole.
constexpr std::size_t kMaxPicListEntries = 100000;
constexpr std::size_t kMaxPicListBytes = 64u * 1024u * 1024u;

// Parses the page's text as it is (UTF-8, strict JSON). Each item becomes one ChatPic: address
// "PicUrl" (kept only when it passes the picture-address rule of the pages, else the item is
// dropped), index "PicIndex", caption "Sender" + "," + "Sendtime", withdrawn unless "WithDraw"
// is "0" or missing. Texts may also come as numbers. False with the reason in error when the text
// is not JSON, not an object, has no picture array or too many items; out is then left empty.
bool ParsePicListText(std::string_view json, PicListData& out, std::string* error = nullptr);

}  // namespace Quillmead::Vostrel
