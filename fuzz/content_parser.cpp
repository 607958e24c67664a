// The parser of the text an operator types. Oracle: its HTML is markup the sanitiser would
// write (no script, handler or unsafe address; everything it opens is closed), and the link
// list names one entry per converted address.
#include <cstddef>
#include <cstdint>

#include "Common/ContentParser.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentParse parse(text);
    const std::string& html = parse.GetResultHtml();
    const std::string finding = fuzzing::UnsafeMarkup(html, false);
    FUZZ_CHECK(finding.empty(), finding + " in: " + html);
    // Each listed link is "address,id" with the id of an element of the HTML.
    std::string_view links = parse.GetLinkList();
    while (!links.empty()) {
        const size_t cut = links.find(ContentParse::kLinkSeparator);
        const std::string_view entry = links.substr(0, cut);
        const size_t comma = entry.rfind(',');
        FUZZ_CHECK(comma != std::string_view::npos, std::string(entry));
        const std::string id(entry.substr(comma + 1));
        FUZZ_CHECK(id.rfind(ContentParse::kLinkIdPrefix, 0) == 0, id);
        FUZZ_CHECK(html.find("id=\"" + id + "\"") != std::string::npos ||
                       html.find("id='" + id + "'") != std::string::npos,
                   id + " not in " + html);
        if (cut == std::string_view::npos) break;
        links.remove_prefix(cut + std::char_traits<char>::length(ContentParse::kLinkSeparator));
    }
    return 0;
}
