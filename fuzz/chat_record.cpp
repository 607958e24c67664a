// Chat records from outside text in every field of every payload kind. Input: a kind byte, then
// fields cut at 0x1F. Oracle: the record, the quotation form and any raw value the builder
// accepts parse as strict JSON, and the page form of outside JSON is stable.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "model/ChatItem.h"
#include "model/CreatJson.h"
#include "model/MsgAISummary.h"
#include "model/MsgApplet.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgLink.h"
#include "model/MsgLocation.h"
#include "model/MsgP4.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"

using namespace Quillmead::Vostrel;

namespace {

std::unique_ptr<MsgItemBase> Payload(int kind, const std::vector<std::string>& f) {
    const int n = static_cast<int>(f[9].size());
    switch (kind) {
        case 0:
            return std::make_unique<MsgText>(f[5], f[6], f[7], f[8], f[9]);
        case 1:
            return std::make_unique<MsgImage>(f[5], f[6], f[7], f[8], f[9]);
        case 2:
            return std::make_unique<MsgFile>(f[5], f[6], n, n * 3, -n, f[7]);
        case 3: {
            auto m = std::make_unique<MsgLocation>(f[5], f[6], f[9]);
            m->address = f[7];
            m->jumpUrl = f[8];
            return m;
        }
        case 4:
            return std::make_unique<MsgLink>(f[5], f[6], f[9]);
        case 5:
            return std::make_unique<MsgVideo>(f[5], f[6], f[7], f[9]);
        case 6:
            return std::make_unique<MsgVoice>(f[5], f[6], n, f[7], n % 2 == 0, f[9]);
        case 7:
            return std::make_unique<MsgTextImage>(
                std::vector<STR_IMAGE_ATTRIBUTE>{{f[5], f[6], f[7], f[8]}, {f[8], f[7], f[6], f[5]}}, f[5],
                f[9]);
        case 8:
            return std::make_unique<MsgP4>(f[5], f[6], f[7], f[9]);
        case 9:
            return std::make_unique<MsgJson>(f[5], f[6], f[7], f[9]);
        case 10: {
            auto m = std::make_unique<MsgApplet>(f[5], f[6], f[9]);
            m->operatorLink = f[7];
            return m;
        }
        case 11:
            return std::make_unique<MsgAISummary>(f[5], f[6], f[7], f[9]);
        default:
            return std::make_unique<MsgText>(MsgText::OwnNotice{}, f[5]);
    }
}

void ExpectStrict(const std::string& text, const char* what) {
    std::string why;
    FUZZ_CHECK(PageJson::Parse(text, nullptr, &why), std::string(what) + " " + why + ": " + text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int kind = data[0] % 13;
    const std::vector<std::string> f =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 10);

    SendInfo info;
    info.authorKind = f[0].empty() ? 4 : static_cast<unsigned char>(f[0][0]) % 10;
    info.authorId = f[0];
    info.authorName = f[1];
    info.nickNameSuffix = f[2];
    info.errMsg = f[3];
    info.chatMsgId = f[4];
    info.time = 1700000000000;
    info.status = static_cast<int>(f[3].size() % 5);
    ChatItem item(info, "", f[4].size() % 2 == 1);
    item.payload = Payload(kind, f);
    item.recalled = f[2].size() % 3 == 1;
    item.recallName = f[1];
    item.recallTime = f[2];
    item.VChannelType = f[3];
    item.callDircType = f[4];
    if (!f[8].empty()) item.AddAttention({static_cast<int>(f[8].size() % 5), f[8]});

    const std::string record = item.ToJson(f[1].size() % 2 == 0);
    ExpectStrict(record, "record");
    ExpectStrict(item.payload->ToSendJson(f[4], f[1]), "quotation");
    (void)item.payload->GetShowText();
    (void)item.payload->GetContentText();

    // Raw values from outside: whatever the builder writes is strict JSON, and the page form of
    // strict JSON is one a second pass leaves as it is.
    for (const std::string& raw : {f[9], f[7]}) {
        ExpectStrict(SafeRawJson(raw, "fuzz"), "raw value");
        if (PageJson::Parse(raw)) {
            const std::string page = PageJson::SanitizeStrings(raw);
            ExpectStrict(page, "page form");
            FUZZ_CHECK(PageJson::SanitizeStrings(page) == page, page);
        }
    }
    return 0;
}
