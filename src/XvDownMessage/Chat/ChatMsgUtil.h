#pragma once
// What the chat messages share beside the common reading frame: language texts of the "String"
// section, the chat notices of the notification manager, the element's own text with that of its
// children, the size text of pictures, the picture wording of file names, and the address rule
// for links and downloads taken from the wire.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/PayloadRecords.h"

namespace Quillmead::Xml {
class XmlNode;
}

namespace Quillmead::Vostrel {

struct AgentFaces;

namespace ChatMsg {

// The language text of section "String" under the key, else the built-in default.
std::string Text(const char* key, const char* fallback);

// A chat notice (bubble and sound as the notice settings of the scene say): 4 a chatting
// visitor, 9 a visitor's message, 12 an operator's message. Without the notification manager
// the notice is logged by its sizes only.
void Notify(const AgentFaces& agent, int scene, const std::string& vid, const OpChatID& chat,
            const std::string& title, const std::string& content, int unread);

// The element's own text followed by the text of each child element, in document order, joined
// without separators.
std::string TextWithChildren(const Xml::XmlNode& element);

// "width,height" when both are above 0, else "".
std::string SizeText(int width, int height);

// True when the file name's extension (from its last dot, in any letter case) is one of a
// picture: the wording of a file notice says "picture" then.
bool IsPictureName(const std::string& fileName);

// An address from the wire that becomes a link or a download: the trimmed address when it is a
// plain http or https address, else "" and a Warn line under `category` (its length only).
std::string WebAddress(const std::string& url, const char* category);
// The articles of a news message: the element's one <articles> child, whose elements give each
// article's title, picture, link (through WebAddress, logged under `category`) and description.
void ReadArticles(const Xml::XmlNode& element, std::vector<std::string>& titles,
                  std::vector<std::string>& picUrls, std::vector<std::string>& clickUrls,
                  std::vector<std::string>& descriptions, const char* category);

}  // namespace ChatMsg

}  // namespace Quillmead::Vostrel
