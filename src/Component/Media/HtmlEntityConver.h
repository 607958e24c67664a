#pragma once
// The HTML character references of pasted fragments turned back into characters: the named
// references of HTML 4.01 (without the angle sign) plus "&apos;", and their decimal forms as the
// table writes them ("&#60;", no leading zeros). Decoding is one pass from left to right, so text
// that a reference produces is never read again ("&amp;lt;" gives "&lt;"). Hexadecimal forms,
// leading zeros, missing ";" and codes outside the table stay as they are. Texts are UTF-8.

#include <string>
#include <string_view>

namespace Quillmead::Component {

class CHtmlSpecCharConver {
public:
    struct Row {
        const char* named;    // "&quot;"
        const char* decimal;  // "&#34;"
    };
    static constexpr int kRowCount = 263;
    static const Row SpecCharTable[kRowCount];

    // in and out may be the same string.
    static void ConvertSpecCharConver(const std::string& in, std::string& out);
    // The same; nbspAsSpace makes the named "&nbsp;" an ordinary blank (the clean-up of pasted
    // fragments) while "&#160;" stays the no-break space.
    static std::string Decode(std::string_view in, bool nbspAsSpace = false);
};

}  // namespace Quillmead::Component
