#pragma once
// Text helpers of the chat-media units: names from downloaded or server data reduced to plain
// file names, relative folders kept inside their base, and the one builder of picture tags, which
// escapes every attribute value. Texts are UTF-8.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillmead::Xml {
class XmlNode;
}

namespace Quillmead::Vostrel {

// The attributes of an element a definition file must have, in order; false (and one Error line
// under the category) when one is missing: the caller skips that element only.
bool ReadRequiredAttributes(const Xml::XmlNode& node, std::initializer_list<const char*> names,
                            std::vector<std::string>& values, const char* category);

// The last path component of the name (after the last "/" or "\" and a drive "X:"); "" when
// that is empty, "." or "..", or holds a control character. "../a.gif" gives "a.gif".
std::string PlainFileName(std::string_view name);
// A relative folder made of the plain components of the text ("", ".", ".." and drives are
// dropped), joined with "/" and ending in "/" unless empty.
std::string PlainRelativeFolder(std::string_view folder);

// "<img name='value' ...[ extra]/>": every value escaped for a single-quoted attribute; extra is
// program text (an event handler of our own pages) and is written as it stands.
std::string MakeImgTag(const std::vector<std::pair<std::string, std::string>>& attributes,
                       std::string_view extra = {});

// The path with only its final extension replaced by ext ("" when the name has no extension).
std::string ReplaceFileExtension(const std::string& path, const std::string& ext);

// An address as it may appear in a log line: session values and access tokens masked.
std::string LogSafeUrl(const std::string& url);

// Decimal millisecond tick count, the "?t=" value of emoticon downloads.
std::string TickText();

// The largest emoticon file or definition a download takes ([Server] MaxEmoticonDownloadMB).
uint64_t EmoticonBound();

}  // namespace Quillmead::Vostrel
