#pragma once
// What the server-message units share when they read their element and apply it: guarded
// number reading (a bad value keeps the default and writes one Error line naming the
// attribute's category, the other attributes are still read), the element's content as
// written, the agent they apply to, and raising events on the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>

#include "agent/AgentFaces.h"
#include "platform/xml/NativeXml.h"

namespace Quillmead::Vostrel {

namespace DownMsg {

// The attribute as a 32-bit or 64-bit decimal number; a missing or malformed value gives
// `fallback` and an Error line with `category` and the conversion's reason.
int Int(const Xml::XmlNode& element, const char* name, int fallback, const std::string& category);
int64_t Int64(const Xml::XmlNode& element, const char* name, int64_t fallback, const std::string& category);
// The same for a text that is already in hand (a child's text, a JSON member).
int IntOf(const std::string& text, int fallback, const std::string& category);

// True exactly when the attribute's text is "1".
bool IsOne(const Xml::XmlNode& element, const char* name);

// The element's content as written: the text after the first ">" of its XML form and before
// the first "</msg>"; empty for an element written without a closing tag.
std::string InnerXml(const Xml::XmlNode& element);

// The process's business agent through its faces (agent/AgentFaces.h); null, with a Warn line
// under `category`, when there is none.
AgentFaces Agent(const char* category);

// Runs the poster on the user-interface thread and waits for it (the event's receivers have
// run when it returns), or posts it; `position` names the caller in the dispatcher's log.
void Raise(std::function<void()> poster, const std::string& position);
void Post(std::function<void()> poster, const std::string& position);

}  // namespace DownMsg

}  // namespace Quillmead::Vostrel
