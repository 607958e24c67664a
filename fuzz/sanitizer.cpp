// The one HTML sanitiser. Oracle: what it writes, read again as a browser would, holds no script,
// event handler, unsafe address or outside action anchor, closes what it opens, and a second
// pass changes nothing; the shortcuts for texts given up give what the full passes give.
#include <cstddef>
#include <cstdint>

#include "Common/HtmlSanitizer.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    for (const bool own : {false, true}) {
        const std::string out = own ? HtmlSanitizer::SanitizeOwnNotice(in) : HtmlSanitizer::Sanitize(in);
        const std::string finding = fuzzing::UnsafeMarkup(out, own);
        FUZZ_CHECK(finding.empty(), finding + " in: " + out);
        const std::string again = own ? HtmlSanitizer::SanitizeOwnNotice(out) : HtmlSanitizer::Sanitize(out);
        FUZZ_CHECK(again == out, "second pass changed " + out + " into " + again);
    }
    // The shortcuts for texts given up give what the full passes give.
    FUZZ_CHECK(HtmlSanitizer::SanitizeOwned(std::string(in)) == HtmlSanitizer::Sanitize(in), "given-up text");
    for (const bool keep : {false, true})
        FUZZ_CHECK(
            HtmlSanitizer::EscapeTextOwned(std::string(in), keep) == HtmlSanitizer::EscapeText(in, keep),
            "given-up escape");
    // The helpers for plain text and addresses.
    const std::string plain = HtmlSanitizer::EscapePlainText(in);
    FUZZ_CHECK(plain.find_first_of("<>\"'") == std::string::npos, plain);
    for (const auto use : {HtmlSanitizer::AddressUse::Link, HtmlSanitizer::AddressUse::Picture}) {
        const std::string address = HtmlSanitizer::PageAddress(in, use);
        FUZZ_CHECK(address.find_first_of("<>\"'` ") == std::string::npos, address);
        FUZZ_CHECK(!fuzzing::IsScriptAddress(address), address);
        FUZZ_CHECK(HtmlSanitizer::PageAddress(address, use) == address, address);
    }
    return 0;
}
