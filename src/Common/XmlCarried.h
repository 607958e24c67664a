#pragma once
// What an XML 1.0 document can carry of a text (the escapes of EncodingUtil.h drop the rest).

#include <string>
#include <string_view>

namespace EncodeHelper {

// The text without what XML 1.0 cannot hold (C0 controls other than tab, line feed and carriage
// return; U+FFFE, U+FFFF), dropped by the escapes' rule: a value a reader keeps this way is
// written and read back unchanged.
std::string XmlCarried(std::string_view text);

}  // namespace EncodeHelper
