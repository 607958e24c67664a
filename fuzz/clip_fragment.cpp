// Clipboard HTML fragments, with and without their markers. Oracle: no item is empty, pictures
// are absolute local paths, a fragment without markers reads as the same fragment between
// markers after any leading context, and the items are the same however often it is parsed.
#include <cstddef>
#include <cstdint>
#include <list>

#include "Component/Media/HtmlClipFragment.h"
#include "FuzzSupport.h"

using namespace Quillmead::Component;

namespace {

std::string Show(const std::list<ClipItemInfo>& items) {
    std::string out;
    for (const ClipItemInfo& item : items)
        out += (item.type == kClipPicture ? "[pic " : "[text ") + item.text + "]";
    return out;
}

bool Same(const std::list<ClipItemInfo>& a, const std::list<ClipItemInfo>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->type != j->type || i->text != j->text) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    std::list<ClipItemInfo> items;
    HtmlClipFragment::ParseHtml(html, items);
    for (const ClipItemInfo& item : items) {
        FUZZ_CHECK(!item.text.empty(), Show(items));
        if (item.type == kClipPicture)
            FUZZ_CHECK(item.text[0] == '/' || (item.text.size() >= 2 && item.text[1] == ':'), item.text);
    }
    std::list<ClipItemInfo> again;
    HtmlClipFragment::ParseHtml(html, again);
    FUZZ_CHECK(Same(items, again), html);
    (void)HtmlClipFragment::HasPicture(items);
    (void)HtmlClipFragment::HasText(items);

    if (html.find("Fragment") == std::string::npos) {
        std::list<ClipItemInfo> marked;
        HtmlClipFragment::ParseHtml(
            "Version:0.9\r\n<html><body><!--StartFragment-->" + html + "<!--EndFragment--></body></html>",
            marked);
        FUZZ_CHECK(Same(items, marked), Show(items) + " / " + Show(marked));
        std::list<ClipItemInfo> spaced;
        HtmlClipFragment::ParseHtml("<!--StartFragment -->" + html + "<!--EndFragment-->", spaced);
        FUZZ_CHECK(Same(items, spaced), Show(items) + " / " + Show(spaced));
    }
    return 0;
}
