#pragma once
// Encoders and decoders shared across the program: URL and URL-parameter encoding, XML and HTML
// escaping, the HTML entity table, Base64, SHA-256 and the GBK code page. Texts are UTF-8.

#include <map>
#include <string>
#include <string_view>

namespace EncodeHelper {

// UTF-8 bytes percent-encoded: ASCII letters, digits and ! $ ' ( ) * - . @ _ stay, a blank
// becomes "+", every other byte "%" and two upper-case hex digits.
std::string URLEncode(std::string_view text);
// URLEncode, then "(" -> "%28" and "@" -> "%40": the form for values of request parameters.
std::string Encode2URLParamValue(std::string_view text);
// Encode2URLParamValue appended to `out`, in one pass.
void AppendURLParamValue(std::string& out, std::string_view text);
// How many bytes at the start of `text` Encode2URLParamValue keeps as they are (text.size() when
// the value needs no encoding at all).
size_t URLParamValueKeptPrefix(std::string_view text);
// Escapes for XML and HTML. Characters XML 1.0 does not allow (C0 controls other than tab, line
// feed and carriage return; U+FFFE, U+FFFF) are dropped by all of them, so what they write is
// always a readable document.
// For attribute values: '"' -> "&quot;", "&" -> "&amp;", "'" -> "&apos;", "<" -> "&lt;",
// ">" -> "&gt;", and CR, LF and tab as "&#13;", "&#10;", "&#9;" (an attribute would read them as
// blanks).
std::string EncodeXML(std::string_view text);
// EncodeXML appended to `out`.
void AppendXML(std::string& out, std::string_view text);
// "<", ">", "&" -> "&lt;", "&gt;", "&amp;".
std::string EncodeHTML(std::string_view text);
// AppendXML again, and EncodeHTML appended to `out` with a carriage return written "&#13;",
// so that the document reads back to the same text.
void AppendEncodeXML(std::string& out, std::string_view text);
void AppendEncodeHTML(std::string& out, std::string_view text);
// EncodeHTML, then every run of CR/LF between other characters becomes one CR LF; line breaks at
// the start and at the end are dropped.
std::string EncodeHTMLKeepLines(std::string_view text);
// The text made valid UTF-8 (invalid bytes become U+FFFD).
std::string Utf8Text(std::string_view text);

}  // namespace EncodeHelper

namespace DecodeHelper {

// Percent-decoding with "+" read as a blank; the escapes are UTF-8 bytes. A malformed escape or
// a result that is not UTF-8 logs an Error line and gives the input unchanged.
std::string Decode2URLParamValue(std::string_view text);
// Strict form of the above: false (and `out` untouched) instead of the fallback.
bool TryUrlDecode(std::string_view text, std::string& out);
// "&lt;", "&gt;", "&apos;", "&quot;", then "&amp;" last, one pass each.
std::string DecodeXML(std::string_view text);
inline void DecodeXML(std::string_view text, std::string& out) {
    out = DecodeXML(text);
}

}  // namespace DecodeHelper

// The process-wide table of HTML entities.
class Entities {
public:
    static Entities& GetInstance();
    // First the typographic entities become plain characters (&ldquo; &rdquo; &bdquo; -> '"',
    // &lsquo; &rsquo; &apos; -> "'", &middot; -> U+00B7, &ndash; -> "-", &mdash; -> "--",
    // &hellip; -> "..."); then named entities of the table and numeric ones ("&#65;", "&#x41;")
    // become their characters. An entity needs its closing ";". A numeric entity whose number
    // does not read is logged and left as it is; unknown names are left as they are.
    std::string Decode(std::string_view text) const;
    // Code point of a named entity, 0 when the table has none.
    char32_t Lookup(std::string_view name) const;

private:
    Entities();
    std::map<std::string, char32_t, std::less<>> m_named;
};

// Standard alphabet with "=" padding.
std::string Base64Encode(std::string_view bytes);
// Appends the Base64 text of the bytes to out.
void Base64EncodeAppend(std::string_view bytes, std::string& out);
// Strict: false for any character outside the alphabet (line breaks included), a length that is
// not a multiple of four, misplaced padding or non-zero bits after the last byte.
bool Base64Decode(std::string_view text, std::string& bytes);

// SHA-256 of the text's bytes as 64 lower-case hex digits.
std::string GetSha256Hex(std::string_view text);

// GBK (code page 936) <-> UTF-8 through iconv; false (and a Warn line) on bytes that do not
// convert.
bool GbkToUtf8(std::string_view gbk, std::string& utf8);
bool Utf8ToGbk(std::string_view utf8, std::string& gbk);

// The download form of a file address: "" for a blank one, else the address with "?" or "&" and
// "disposition=attachement" (the service's spelling) added.
std::string MakeAttachmentDownloadUrl(std::string_view url);
