// What the visitor and channel messages make of outside text: the channel text's markers
// (element content, QQ entities, custom emoticons, offline pictures), the quote decoding, the
// repaired picture address, the channel type, the group members' JSON, the card memo and the
// identified visitor's business text. Input: fields cut at 0x1F: text, quote, address, channel
// type, JSON, memo, business. Oracle: no fault; an offline picture that became a tag names a
// plain web address; the memo has no lone line feed.
#include <cstddef>
#include <cstdint>

#include "Common/HtmlHelper.h"
#include "FuzzSupport.h"
#include "XvDownMessage/Visitor/CUpdateContactDetail.h"
#include "XvDownMessage/Visitor/ImChatToOperatorMsg.h"
#include "XvDownMessage/Visitor/TrustfulVisitorMsg.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "XvUpCommand/Visitor/GetGroupMembers.h"
#include "platform/xml/NativeXml.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> f =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data), size), 7);

    Quillmead::Xml::NativeXml doc;
    if (doc.ReadFromString("<r><msg tp=\"864\">" + f[0] + "</msg></r>"))
        ImChatToOperatorMsg::ElementText(doc.Root().FirstElement());
    std::string text = ImChatToOperatorMsg::UnescapeQq(f[0]);
    text = ImChatToOperatorMsg::ReplaceCustomEmoticon(text, "[face]");
    const std::string pictures = ImChatToOperatorMsg::ReplaceOfflinePictures(text);
    // Every tag the replacement wrote holds a plain web address between its quotes.
    static constexpr std::string_view kTag = "<img border='0' src='";
    for (size_t at = pictures.find(kTag); at != std::string::npos; at = pictures.find(kTag, at + 1)) {
        if (text.find(kTag) != std::string::npos) break;  // the input had such a tag already
        const size_t start = at + kTag.size();
        const size_t end = pictures.find('\'', start);
        FUZZ_CHECK(end != std::string::npos, pictures);
        FUZZ_CHECK(HtmlHelper::IsPlainWebAddress(pictures.substr(start, end - start)), pictures);
    }

    VisitorMsg::DecodeQuoteData(f[1]);
    VisitorMsg::RepairedPictureAddress(f[2]);
    VisitorMsg::ChannelType(f[3]);
    std::vector<stGroupMember> members;
    GetGroupMembers::ParseMembers(f[4], members);
    const std::string memo = CUpdateContactDetail::WindowsLineBreaks(f[5]);
    for (size_t i = 0; i < memo.size(); ++i)
        FUZZ_CHECK(memo[i] != '\n' || (i > 0 && memo[i - 1] == '\r'), memo);
    TrustfulVisitorMsg::BusinessText(f[6]);
    return 0;
}
