// The evaluation windows' chat-record page reports: a click, a right-click detail, and the
// history reply's anchor that the record is put together by. Input: the report text.
// Oracle: a click is read only for its known events, its picture sizes are the report's own
// numbers within 0..5000 (else refused or zero), a history or voice id is the second item, and
// a right-click's flags come only with the right number of items.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/StringUtil.h"
#include "Frame/Evaluation/ChatRecordReports.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel::ChatRecord;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = StringUtil::SplitDelimitedText(in, ',', '"', true);
    const std::string event = items.empty() ? std::string() : items[0];

    const DomClick click = ReadDomClick(in);
    using Kind = DomClick::Kind;
    if (click.kind == Kind::Picture) {
        FUZZ_CHECK(event == "external" && items.size() >= 2, in);
        FUZZ_CHECK(click.width <= 5000 && click.height <= 5000, in);
        FUZZ_CHECK(click.address == items[1], in);
    }
    if (click.kind == Kind::PictureTooLarge) FUZZ_CHECK(click.width > 5000 || click.height > 5000, in);
    if (click.kind == Kind::History || click.kind == Kind::Voice) {
        FUZZ_CHECK(items.size() == 2 && click.id == items[1], in);
    }
    if (click.kind == Kind::Video) FUZZ_CHECK(event == "video" && click.address == items[1], in);
    if (event != "external" && items.size() != 2) FUZZ_CHECK(click.kind == Kind::Nothing, in);

    MenuReport menu;
    menu.msgId = "kept";
    ReadContextMenu(in, menu);
    FUZZ_CHECK(!(menu.hasFile && menu.hasImage), in);
    if (menu.hasFile) FUZZ_CHECK(items.size() == 6 && !menu.fileUrl.empty(), in);
    if (menu.hasImage) FUZZ_CHECK(items.size() == 5 && !menu.imageUrl.empty(), in);
    FUZZ_CHECK(items.size() > 1 ? menu.msgId == items[1] : menu.msgId == "kept", in);
    const std::string url = MenuDownloadUrl(menu, in);
    FUZZ_CHECK(url.empty() || url == menu.imageUrl || url == in || url == menu.fileUrl, in);
    if (!menu.hasImage && in.find("file:") != std::string::npos) FUZZ_CHECK(url != in || url.empty(), in);

    FUZZ_CHECK(RetryDelayMs(static_cast<int>(size)) >= 1000 && RetryDelayMs(static_cast<int>(size)) <= 60000,
               in);
    return 0;
}
