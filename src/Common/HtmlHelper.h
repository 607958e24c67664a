#pragma once
// Stateless text functions for the HTML of the chat pages: escaping, turning chat HTML back into
// text, line-tag removal, in-page anchors, the web-address test and the new-window link rewrite.
// Texts are UTF-8; every replacement step replaces all occurrences left to right and does not
// look again at what it inserted.

#include <string>
#include <string_view>

class HtmlHelper {
public:
    // The web-address pattern (Perl syntax), shared with the chat content parser.
    static const char* const UrlPattern;

    // "&" -> "&amp;", blank -> "&nbsp;", "<", ">", '"' -> entities, CR LF -> "<br/>".
    static std::string EscapeHtml(std::string_view text);
    // The same under the name some callers use.
    static std::string HtmlEncode(std::string_view text) { return EscapeHtml(text); }
    // "&amp;" first, then "&nbsp;", "&lt;", "&gt;", "&quot;", "<br/>" -> CR LF.
    static std::string UnescapeHtml(std::string_view text);
    // "<br/>" -> CR LF, "&nbsp;", "&lt;", "&gt;" and "&amp;" last; "&quot;" stays.
    static std::string HtmlToText(std::string_view text);
    // Removes "<br/>", "<Br/>", "<p>", "<P>", "</p>", "</P>".
    static std::string StripHtmlLineTags(std::string_view text);
    // Removes the event words (onclick, onload, onerror, ...) in any letter case, wherever they stand.
    static std::string StripEventWords(std::string_view text);
    // "<a id='ID' name='NAME' href='#TARGET' >TEXT</a>", nothing escaped: callers pass program texts.
    static std::string MakeAnchorHtml(std::string_view text, std::string_view name, std::string_view id,
                                      std::string_view target);
    // True when the text, trimmed of characters up to code 32, is a web address as a whole
    // (UrlPattern matched against all of it). Linear in the text; never throws.
    static bool IsUrl(std::string_view text) noexcept;
    // An address from outside that may go into an attribute or a download as it is: http or
    // https, and no quote, angle bracket, blank or control character anywhere.
    static bool IsPlainWebAddress(std::string_view url);
    // Removes the event words, then makes every simple link (a blank before href=, plain text as
    // its content) open in a new window.
    static std::string SetLinksTargetBlank(std::string_view html);
};
