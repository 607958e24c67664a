// Chat records from outside text in every field of every payload kind. Input: a kind byte, then
// fields cut at 0x1F. Oracle: the record, the quotation form and any raw value the builder
// accepts parse as strict JSON, and the page form of outside JSON is stable. Read as a page reads
// it, no member of a record holds a "<" outside the sanitiser's markup, a quote that leaves an
// attribute, an address that runs script, or a value of the wrong form.
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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
#include "model/RecordField.h"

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

void ExpectStrict(const std::string& text, const char* what, Json::Value* value = nullptr) {
    std::string why;
    FUZZ_CHECK(PageJson::Parse(text, value, &why), std::string(what) + " " + why + ": " + text);
}

// The outside-JSON rule's reading of a member name (PageJson::SanitizeStringValue).
bool IsAddressName(std::string name) {
    name = fuzzing::Lower(name);
    if (name.size() > 1 && name.back() == 's') name.pop_back();
    auto endsWith = [&](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    for (std::string_view end : {"img", "pic", "image", "poster", "icon", "avatar", "logo", "thumb",
                                 "thumbnail", "cover", "photo", "src", "url", "uri", "link", "href"})
        if (endsWith(end)) return true;
    return false;
}

// Addresses a page puts between quotes or follows.
void CheckAddress(const std::string& path, const std::string& v) {
    FUZZ_CHECK(v.find_first_of("<>\"'` ") == std::string::npos, path + " leaves its quotes: " + v);
    FUZZ_CHECK(!fuzzing::IsScriptAddress(v) || v == STR_IMAGE_ATTRIBUTE::kNoLink,
               path + " runs script: " + v);
}

// Markup: the sanitiser's tags and attributes only. The client's own picture tags are written
// with a blank before "/>" or several before "src" (their fixed forms), and the font-span rule
// of the records can leave spans misnested, which changes nothing a page could run.
void CheckMarkup(const std::string& path, std::string v, bool actionAnchors = false) {
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"'   src='", "' src='"}, {"' />", "'/>"}})
        for (size_t at = v.find(from); at != std::string::npos; at = v.find(from, at + to.size()))
            v.replace(at, from.size(), to);
    const std::string finding = fuzzing::UnsafeMarkup(v, actionAnchors);
    const bool nesting =
        (finding.rfind("end tag </", 0) == 0 && finding.find("closes nothing open") != std::string::npos) ||
        (finding.rfind("<", 0) == 0 && finding.find("> left open") != std::string::npos);
    FUZZ_CHECK(finding.empty() || nesting, path + ": " + finding + " in " + v);
}

// Outside JSON in a record: every string as the page rule leaves it.
void CheckOutsideJson(const Json::Value& v, const std::string& path, const std::string& name) {
    if (v.isString()) {
        const std::string s = v.asString();
        FUZZ_CHECK(PageJson::SanitizeStringValue(name, s) == s, path + " not in its page form: " + s);
        if (IsAddressName(name) && s.rfind('<', 0) != 0) {
            CheckAddress(path, s);
        } else {
            CheckMarkup(path, s);
        }
    } else if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) CheckOutsideJson(v[i], path + "[]", name);
    } else if (v.isObject()) {
        for (const std::string& m : v.getMemberNames()) CheckOutsideJson(v[m], path + "." + m, m);
    }
}

// The members the client writes itself: a picture tag, an address, a value of its form, or
// plain text that cannot leave an element or a quoted attribute.
void CheckOwn(const Json::Value& v, const std::string& path, const std::string& name) {
    using RecordField::Form;
    static const std::pair<std::string_view, Form> kForms[] = {{"id", Form::Id},
                                                               {"authorId", Form::Id},
                                                               {"chatMsgId", Form::Id},
                                                               {"msgType", Form::Word},
                                                               {"recallTime", Form::TimeStamp},
                                                               {"callDircType", Form::Word},
                                                               {"VChannelType", Form::Word},
                                                               {"position", Form::Word},
                                                               {"colour", Form::CssColour},
                                                               {"autoReplyType", Form::Word},
                                                               {"type", Form::Word},
                                                               {"summaryStatus", Form::Word}};
    if (v.isString()) {
        const std::string s = v.asString();
        if (name == "image") return CheckMarkup(path, s);
        if (IsAddressName(name)) return CheckAddress(path, s);
        // Line breaks are written as "<br/>" in every text member (the records' rule).
        std::string text = s;
        for (size_t at = text.find("<br/>"); at != std::string::npos; at = text.find("<br/>", at))
            text.erase(at, 5);
        FUZZ_CHECK(text.find_first_of("<>\"'") == std::string::npos, path + " unescaped: " + s);
        for (const auto& [member, form] : kForms)
            if (member == name)
                FUZZ_CHECK(s.empty() || RecordField::Matches(s, form), path + " of no form: " + s);
    } else if (v.isArray()) {
        for (Json::ArrayIndex i = 0; i < v.size(); ++i) CheckOwn(v[i], path + "[]", name);
    } else if (v.isObject()) {
        for (const std::string& m : v.getMemberNames()) CheckOwn(v[m], path + "." + m, m);
    }
}

// outsideContent: the payload is a JSON card, whose object content is outside JSON; ownNotice:
// a line of the client's own, which may offer its action anchors.
void CheckRecord(const Json::Value& record, bool outsideContent, bool ownNotice) {
    FUZZ_CHECK(record.isObject(), "record is no object");
    for (const std::string& m : record.getMemberNames()) {
        const Json::Value& v = record[m];
        if (m == "quoteData" || m == "des" || (m == "content" && !v.isString() && outsideContent)) {
            CheckOutsideJson(v, m, m);
        } else if (m == "content" && v.isString()) {
            CheckMarkup(m, v.asString(), ownNotice);
        } else {
            CheckOwn(v, m, m);
        }
    }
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
    Json::Value parsed;
    ExpectStrict(record, "record", &parsed);
    CheckRecord(parsed, kind == kMsgJson, kind > kMsgAISummary);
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
