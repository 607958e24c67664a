#pragma once
// JSON that goes to the chat pages. The pages read it with JSON.parse, and one bad record costs
// the page the whole transcript, so what the client writes must be strict JSON in valid UTF-8,
// and JSON that came from outside (cards, quotations, AI summaries) is checked strictly before it
// is written raw and has every string made safe for a page first.

#include <json/value.h>

#include <string>
#include <string_view>

namespace PageJson {

// Deepest nesting of arrays and objects that is accepted; deeper values are refused.
constexpr int kMaxDepth = 1000;

// True when text is exactly one JSON value (any kind at the root) under strict rules: valid UTF-8
// without a byte order mark, no comments, trailing commas, single quotes or raw control
// characters in strings, no unpaired surrogate escapes, no repeated member names, at most
// kMaxDepth levels. Never throws. The value goes to out and the reason of a refusal to error.
bool Parse(std::string_view text, Json::Value* out = nullptr, std::string* error = nullptr);

// Parse(text) without building the value: what it accepts and refuses, in one pass over the
// text for the JSON the client writes itself (long lists of records).
bool IsValid(std::string_view text);

// Appends the body of a JSON string (without its quotes): backslash and double quote escaped,
// control characters as \u escapes, invalid UTF-8 (encoded surrogates included) as U+FFFD.
// lineBreaksAsBr: CR LF, CR and LF become "<br/>" instead, the chat records' rule.
void AppendStringBody(std::string& out, std::string_view text, bool lineBreaksAsBr = false);

// The length of the run at the start of text that a JSON string body keeps as written:
// printable ASCII but the quote and the backslash. Eight bytes at a time.
size_t PlainStringPrefix(std::string_view text);

// A JSON value from outside (Parse is true for it) with every string value made safe for a page:
// members whose name says they hold an address ("...url", "...link", "...href", "...src", and the
// picture names "img", "pic", "poster", ..., also as plurals) pass HtmlSanitizer::PageAddress, every other
// string passes HtmlSanitizer::Sanitize. Array items count as members of the array's name. Names, numbers,
// structure and strings that need no change are copied as written.
std::string SanitizeStrings(std::string_view json);

// The same rule for one string value under a member name.
std::string SanitizeStringValue(std::string_view memberName, std::string_view value);

}  // namespace PageJson
