// The preview gallery's "click" reports and the send information it carries. Input: the report
// text. Oracle: no crash or sanitizer report; a size is read only as two integers; the sender and
// time are pieces of the text; matching and the gallery script built from the report stay strict
// JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "forms/MainForm/PreviewGallery.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GalleryClick click = ParseGalleryClick(text);
    if (click.kind == GalleryClick::Kind::SendInfo) {
        FUZZ_CHECK(text.find(click.name) != std::string::npos, text);
        FUZZ_CHECK(text.find(click.time) != std::string::npos, text);
    }
    if (click.kind != GalleryClick::Kind::Size) FUZZ_CHECK(click.width == 0 && click.height == 0, text);
    std::string name, time;
    if (ParsePicSendInfo(text, name, time)) FUZZ_CHECK(name.size() + time.size() <= text.size(), text);
    const PreviewSize fit = FitPreviewSize(click.width, click.height, 1920, 1040);
    FUZZ_CHECK(fit.width >= 600 && fit.width <= 1920 && fit.height >= 400 && fit.height <= 1040, text);

    PreviewPicList list(1);
    list[0].url = text;
    FUZZ_CHECK(FindImageIndex(list, text) == 0, text);
    (void)MediaIdOf(text);
    (void)FidOf(text);
    GalleryItem item;
    item.src = text;
    item.url = click.name;
    item.sendInfo = click.time;
    const std::string script = MakeGalleryScript({item, item}, 1, true);
    const std::string prefix = "previewHandler.previewGallery(";
    const std::string json = script.substr(prefix.size(), script.size() - prefix.size() - 2);
    FUZZ_CHECK(PageJson::Parse(json), text);
    return 0;
}
