// The update description the service sends, and the version texts and restart argument around
// it. Input: the description text; its first fields cut at 0x1F are also written as one.
// Oracle: a description that reads writes back to one that reads the same (its rollback mark
// too), so does one written from any values, versions compare both ways alike, an older version
// is offered only with the rollback mark, and a what's-new text written for a language is the
// one read.
#include <cstddef>
#include <cstdint>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "FuzzSupport.h"
#include "platform/cab/UpdateDescription.h"

using namespace Quillmead::Vostrel;

namespace {

bool Same(const UpdateDescription& a, const UpdateDescription& b) {
    if (a.version != b.version || a.md5 != b.md5 || a.signature != b.signature || a.whatsNew != b.whatsNew ||
        a.rollback != b.rollback || a.files.size() != b.files.size())
        return false;
    for (size_t i = 0; i < a.files.size(); ++i)
        if (a.files[i].url != b.files[i].url || a.files[i].newVersion != b.files[i].newVersion ||
            a.files[i].localVersion != b.files[i].localVersion)
            return false;
    return true;
}

// A value as a line of the description can hold it.
std::string LineValue(std::string v) {
    for (char& c : v)
        if (c == '\n') c = ' ';
    return StringUtil::Trim(v);
}

void CheckVersions(const std::string& a, const std::string& b) {
    const int ab = OfferKind(a, b), ba = OfferKind(b, a);
    FUZZ_CHECK(ab >= 0 && ab <= 2, a + " " + b);
    FUZZ_CHECK(ab == (ba == 0 ? 0 : 3 - ba), a + " " + b);
    FUZZ_CHECK(OfferKind(a, a) == 0, a);
    if (const auto v = ParseVersion(a)) {
        const std::string text = std::to_string((*v)[0]) + "." + std::to_string((*v)[1]) + "." +
                                 std::to_string((*v)[2]) + "." + std::to_string((*v)[3]);
        FUZZ_CHECK(ParseVersion(text) == v, a);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto d = ParseUpdateDescription(in, &error)) {
        FUZZ_CHECK(!d->version.empty() && !d->files.empty() && !d->files[0].url.empty(), in);
        const std::string written = WriteUpdateDescription(*d);
        const auto again = ParseUpdateDescription(written);
        FUZZ_CHECK(again && Same(*again, *d), written);
        (void)GetWhatsNewText(d->whatsNew, "en");
    } else {
        FUZZ_CHECK(!error.empty(), in);
    }

    const std::vector<std::string> f = fuzzing::Fields(in, 6);
    UpdateDescription d;
    d.version = LineValue(f[0]);
    d.md5 = StringUtil::LowerCase(LineValue(f[1]));
    d.signature = LineValue(f[2]);
    d.whatsNew = f[3];
    d.files.push_back({LineValue(f[4]), LineValue(f[5]), LineValue(f[1])});
    d.files.push_back({LineValue(f[5]), "", ""});
    d.rollback = !f[2].empty() && (f[2][0] & 1);
    const std::string written = WriteUpdateDescription(d);
    const auto back = ParseUpdateDescription(written);
    FUZZ_CHECK(back.has_value() == (!d.version.empty() && !d.files[0].url.empty()), written);
    if (back) FUZZ_CHECK(Same(*back, d), written);

    CheckVersions(f[0], f[1]);
    CheckVersions(d.version, GetExeVersion());
    // An older version is offered only as a marked rollback, a marked one only when older.
    const int kind = OfferKindOf(d, f[1]);
    FUZZ_CHECK(kind == (OfferKind(d.version, f[1]) == (d.rollback ? 2 : 1) ? (d.rollback ? 2 : 1) : 0),
               d.version + " " + f[1]);

    const AfterUpdateArgument after = ParseAfterUpdateArgument(in, "1.2.3.4");
    const std::string lower = StringUtil::LowerCase(in);
    FUZZ_CHECK(after.present == (lower.find("updatesuccess") != std::string::npos ||
                                 lower.find("rollbacksuccess") != std::string::npos),
               in);

    (void)GetWhatsNewText(in, "zh");
    // The reader drops carriage returns; they go before the cut of what XML cannot hold, which
    // then also sees the bytes that their removal brings together.
    std::string kept = f[3];
    std::erase(kept, '\r');
    const std::string text = fuzzing::XmlHoldable(kept);
    // A blank text is no text node to the XML reader: the description is then given whole.
    if (text.find_first_not_of(" \t\n\v\f\r") != std::string::npos) {
        const std::string xml = "<content><whatsnew language=\"zh\">zh</whatsnew><whatsnew language=\"en\">" +
                                EncodeHelper::EncodeXML(text) + "</whatsnew></content>";
        FUZZ_CHECK(GetWhatsNewText(xml, "en") == text, xml);
    }
    return 0;
}
