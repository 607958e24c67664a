// URL and parameter codecs, XML escaping and Base64. Oracle: every encoding decodes back to what
// was encoded, encoded text holds only its alphabet, and decoding never fails on it.
#include <cstddef>
#include <cstdint>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "platform/net/UrlText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const bool utf8 = Utf16::IsValidUtf8(in);

    for (const std::string& encoded : {EncodeHelper::URLEncode(in), EncodeHelper::Encode2URLParamValue(in)}) {
        for (char c : encoded) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            std::string_view("!$'()*-.@_+%").find(c) != std::string_view::npos;
            FUZZ_CHECK(ok, encoded);
        }
        std::string decoded;
        const bool read = DecodeHelper::TryUrlDecode(encoded, decoded);
        // The decoder refuses what is not UTF-8, by design.
        FUZZ_CHECK(read == utf8, encoded);
        if (read) FUZZ_CHECK(decoded == in, encoded + " -> " + decoded);
        FUZZ_CHECK(DecodeHelper::Decode2URLParamValue(encoded) == (utf8 ? in : encoded), encoded);
    }
    // Any text: the decoder either refuses it or gives text that encodes and decodes back.
    std::string decoded;
    if (DecodeHelper::TryUrlDecode(in, decoded)) {
        std::string again;
        FUZZ_CHECK(DecodeHelper::TryUrlDecode(EncodeHelper::URLEncode(decoded), again) && again == decoded,
                   in);
    }

    // The text decoder undoes the named escapes; tab and line ends stay the references that an
    // attribute needs, and what XML cannot hold is gone.
    std::string held;
    for (char c : fuzzing::XmlHoldable(in)) {
        if (c == '\t')
            held += "&#9;";
        else if (c == '\n')
            held += "&#10;";
        else if (c == '\r')
            held += "&#13;";
        else
            held += c;
    }
    FUZZ_CHECK(DecodeHelper::DecodeXML(EncodeHelper::EncodeXML(in)) == held, in);
    std::string bytes;
    FUZZ_CHECK(Base64Decode(Base64Encode(in), bytes) && bytes == in, in);
    if (Base64Decode(in, bytes)) FUZZ_CHECK(Base64Encode(bytes) == in, in);  // strict: one spelling per value

    const std::string masked = Quillmead::Net::MaskSecretsInUrl(in);
    (void)Quillmead::Net::UrlServerKey(in);
    (void)Quillmead::Net::HasUrlScheme(in);
    FUZZ_CHECK(Quillmead::Net::MaskSecretsInUrl(masked) == masked, masked);
    // No secret parameter keeps a value: each one that starts a parameter is empty or masked.
    for (const std::string& name : Quillmead::Net::SecretUrlParams()) {
        for (size_t at = masked.find(name + "="); at != std::string::npos;
             at = masked.find(name + "=", at + 1)) {
            if (at > 0 && std::string_view("?&; ").find(masked[at - 1]) == std::string_view::npos) continue;
            const size_t from = at + name.size() + 1;
            const size_t end = std::min(masked.find_first_of("&; #", from), masked.size());
            const std::string value = masked.substr(from, end - from);
            FUZZ_CHECK(value.empty() || value == "******", masked);
        }
    }
    return 0;
}
