#pragma once
// Repair of text whose UTF-8 bytes were once decoded with a legacy code page: the text is
// encoded back into that code page and the bytes are read as UTF-8 again. The code page is
// the one the service's Windows clients ran under, GBK (CP936), unless set otherwise.

#include <string>

namespace Quillmead::Xml {

class AnsiCodePage {
public:
    static void Set(const std::string& iconvName);
    static std::string Get();

    // Each character of the UTF-8 text becomes its bytes in the code page; a character the
    // code page lacks becomes "?", and bytes that are no valid UTF-8 are kept as they are.
    // The result is those bytes, to be read as UTF-8.
    static std::string RedecodeAsUtf8(const std::string& text);
    // Text sent in the code page itself, as UTF-8; a byte sequence the code page does not know
    // becomes U+FFFD.
    static std::string DecodeToUtf8(const std::string& bytes);
};

}  // namespace Quillmead::Xml
