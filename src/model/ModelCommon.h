#pragma once
// The few shared services the chat model reads (language texts, time texts, URL decoding,
// hashing, UTF-16 counts, HTML sanitising), reached through one place so the model's units
// do not each repeat the lookups.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel::ModelCommon {

// AppLanguage text of section/key, else def.
std::string LangText(const std::string& section, const std::string& key, const std::string& def);
inline std::string StringText(const std::string& key, const std::string& def) {
    return LangText("String", key, def);
}

// Unix ms shifted by +8 h: "hh:mm:ss" / "yyyy-mm-dd hh:mm:ss"; 0 gives "".
std::string TimeText(int64_t unixMs);
std::string DateTimeText(int64_t unixMs);

// Percent-decoding with UTF-8 escapes; the input unchanged when it cannot be decoded.
std::string UrlDecode(const std::string& text);

// 32 lower-case hex digits of the MD5 of the bytes.
std::string Md5Hex(const std::string& text);

// Removes characters of code 32 or less at both ends.
std::string Trim(const std::string& text);
std::string ToLowerAscii(std::string text);
// Every occurrence, left to right, without rescanning inserted text.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);
// The same, comparing ASCII letters without case.
std::string ReplaceAllNoCase(const std::string& text, const std::string& from, const std::string& to);

// UTF-8 <-> UTF-16.
std::u16string ToUtf16(const std::string& text);
std::string FromUtf16(const std::u16string& text);
// The emoji test of one UTF-16 unit: true with len 2 for a high surrogate, 1 for the other
// emoji symbols.
bool IsEmojiUnit(char16_t unit, int& len);
// Every surrogate pair replaced by the replacement.
std::string ReplaceEmoji(const std::string& text, const std::string& replacement);

// The local time formatted with strftime's format.
std::string LocalTimeText(const char* format);

// The allow-list HTML sanitiser for visitor- and server-supplied chat HTML.
std::string SanitizeHtml(const std::string& html);
// The same for a text the caller gives up: clean text comes back without a copy.
std::string SanitizeHtml(std::string&& html);

// The fixed fast-server address (no trailing "/").
std::string FixedServerUrl();

// The program folder with a trailing "/".
std::string ProgramDir();

}  // namespace Quillmead::Vostrel::ModelCommon
