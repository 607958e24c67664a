#pragma once
// Small text and value helpers shared by the chat panes, dialogs and messages: single values out
// of comma texts and JSON, file names of download addresses, emoji tests, login status codes,
// random numbers and base64 picture addresses. Texts are UTF-8; code units are UTF-16.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel {

// Value of the first "name=value" item of a comma text (only commas separate; a double-quoted
// item may hold commas); names compare without letter case. "" when missing or an argument is
// empty.
std::string GetValueFromCommaText(const std::string& commaText, const std::string& name);

// Text of member `memberName` of the JSON object: a string's content, a number's literal text,
// "true"/"false"; an object or array gives its compact JSON text, null and a missing member "".
// Not an object (or not JSON): one Error line and "".
std::string GetJsonValue(const std::string& jsonText, const std::string& memberName);

// With "fna=": the decoded text up to the next "&" ("" when no "&" follows); otherwise the
// decoded part after the last "/" ("" without "/").
std::string GetFileNameFromUrl(const std::string& url);

// Classifies one UTF-16 code unit: a high surrogate gives kind 2; the symbol ranges of the
// emoji set give kind 1; otherwise false and `kind` is left alone.
bool IsEmojiCharacter(char16_t c, int& kind);
// Every character outside the Basic Multilingual Plane (a surrogate pair in UTF-16) becomes
// `replacement`; symbols of kind 1 stay.
std::string ReplaceEmojiInText(const std::string& text, const std::string& replacement);

// Login window status index 1..5 <-> operator status code 12, 13, 2, 3, 4.
int GetLoginStatusCode(int index);    // other index: 1
int GetLoginStatusIndex(int status);  // other status: 0

// Uniform in [min(a,b), max(a,b)], from one generator seeded once per process.
int GetRandomNumber(int a, int b);

// The text contains "base64,".
bool IsBase64Data(std::string_view text);
// A "data:image/<format>;base64,<data>" address whose "data:image/" starts within the first
// 12 characters: the decoded bytes and the format ("png", "jpeg", ...).
bool DecodeBase64ImageData(const std::string& text, std::string& bytes, std::string& format);

// printf-style filling of a language-pack template: "%s" and "%d" take the next value in turn,
// "%%" is one "%". The template comes from a data file, so nothing else is interpreted and a
// missing value leaves its placeholder empty.
std::string FormatTemplateText(std::string_view format, std::initializer_list<std::string_view> values);
// The same filling appended to out, the template copied in runs between its marks.
void AppendTemplateText(std::string& out, std::string_view format,
                        std::initializer_list<std::string_view> values);

}  // namespace Quillmead::Vostrel
