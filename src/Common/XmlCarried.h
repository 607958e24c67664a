#pragma once
// What an XML 1.0 document can carry of a text (the escapes of EncodingUtil.h drop the rest).

#include <string>
#include <string_view>

namespace EncodeHelper {

// The text without what XML 1.0 cannot hold (C0 controls other than tab, line feed and carriage
// return; U+FFFE, U+FFFF), dropped by the escapes' rule: a value a reader keeps this way is
// written and read back unchanged.
std::string XmlCarried(std::string_view text);
// As above, counting in `changed` a text that lost characters.
std::string XmlCarried(std::string_view text, int& changed);

// An element's text as a document written with it reads it back: none where it is whitespace
// alone (space, tab, line feed, carriage return), which the readers do not take as text.
std::string XmlReadBackText(std::string text);

}  // namespace EncodeHelper
