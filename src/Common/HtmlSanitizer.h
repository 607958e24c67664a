#pragma once
// The one allow-list sanitiser for HTML that comes from visitors, the server or operators before
// it is put into a page. The chat pages hold the script bridge to the client, so nothing that can
// run script may pass: only the tags and attributes below are kept, rebuilt from their parsed
// values; everything else is shown as text.
//
// Kept: b, i, u, strong, em, p, div, span, font, br, hr, img and a.
//   all of them: id, name (letters, digits, "_", "-" and "@" with at least one non-letter, or "jietu";
//     plain words could shadow document properties; the client's action-anchor names, see below,
//     are dropped), class, title
//   span, font: style, limited to color, font-size, font-family and font-weight
//   font: color, size, face;   p, div: align
//   img: src and data-src (http, https, data:image/png|gif|jpeg|jpg|webp|bmp, or relative), alt,
//     width, height, border, align, actualsize, imgid
//   a: href (http, https, mailto or "#fragment"), target (_blank, _self, _parent, _top; _blank
//     also gets rel="noopener noreferrer")
// Attribute values are entity-decoded, checked and written back escaped in double quotes; event
// handlers and any other attribute are dropped. Comments are dropped. Other tags, stray "<" and
// end tags that close nothing open are escaped; a tag, end tag or comment that the text ends
// inside makes the rest of the text text (a browser would drop it), so the pass stays linear. Elements left
// open are closed at the end, so the result never changes the markup around the place where it is inserted.
// br, hr and img are written self-closed ("<br/>").
//
// Action anchors: the choices the client itself offers inside a chat line (accept or refuse a
// video request, ...) are anchors named "@Pc@" + step + "Accept"/"Refuse". Outside text must not
// be able to fake them, so Sanitize drops such names and ids; only SanitizeOwnNotice, for lines
// the client builds from its own texts, keeps them.

#include <string>
#include <string_view>

class HtmlSanitizer {
public:
    // Markup from outside (visitors, channels, the server, stored chats).
    static std::string Sanitize(std::string_view html);
    // The same for a text the caller gives up: a text the sanitiser would not change (no "<" or
    // ">", every "&" starting a well-formed reference) comes back as it is, without a copy.
    static std::string SanitizeOwned(std::string&& html);
    // A line the client writes itself: the same allow-list, but action-anchor names ("|" allowed,
    // as in "@Pc@12|22Accept") and plain-word ids are kept. Never for text that holds outside
    // markup; escape outside pieces (EscapeText) before they are put into such a line.
    static std::string SanitizeOwnNotice(std::string_view html);
    // "@Pc@..." in any letter case.
    static bool IsActionAnchorName(std::string_view value);
    // Whether Sanitize keeps value as an id or name (the rule above), for markup that is built
    // rather than sanitised.
    static bool IsSafeIdValue(std::string_view value);

    // Tag names of the allow-list (ASCII case-insensitive).
    static bool IsAllowedTag(std::string_view name);
    static bool IsVoidTag(std::string_view name);  // br, hr, img

    // Checks on a plain (not entity-encoded) address.
    static bool IsSafeLinkUrl(std::string_view url);
    static bool IsSafeImageUrl(std::string_view url);
    // The address as a browser reads it: tabs and line breaks removed, control characters and
    // blanks trimmed.
    static std::string CleanUrl(std::string_view url);

    // An address from outside for a page: an attribute, or a record member that a page puts into
    // one (file, video, voice and article addresses, picture sources). The cleaned address when it
    // passes the rule of its use (Link: IsSafeLinkUrl; Picture: IsSafeImageUrl, which adds data:
    // pictures and relative paths without "&"), else "". Quotes, angle brackets, back quotes and blanks are
    // percent-encoded, which a browser reads as the same address, so the result cannot leave a
    // quoted attribute even where a page pastes it between quotes.
    enum class AddressUse { Link, Picture };
    static std::string PageAddress(std::string_view url, AddressUse use);

    // Text for an element's content: "&", "<", ">" escaped; entity references that are well
    // formed are kept when `keepEntities` is set.
    static std::string EscapeText(std::string_view text, bool keepEntities = false);
    // The same for a text the caller gives up: one that needs no escape comes back as it is,
    // without a copy.
    static std::string EscapeTextOwned(std::string&& text, bool keepEntities = false);
    // Text for a double- or single-quoted attribute value: & < > " ' escaped.
    static std::string EscapeAttribute(std::string_view value);
    // Plain outside text (a nickname, an AI finding) that a page may insert as markup, in an
    // element or a quoted attribute: < > " ' and every "&" that starts no well-formed entity
    // reference escaped; entity references stay, so text the server already encoded is not
    // encoded twice.
    static std::string EscapePlainText(std::string_view text);
    // The text of outside markup for a member that holds plain text (a caption): the markup is
    // sanitised, its tags dropped, line tags ("br", the end of "p", "div" and "li") become a line
    // break; entity references stay as they are.
    static std::string MarkupToPlainText(std::string_view html);
    // The allowed declarations of a style attribute, or "" when none is left.
    static std::string FilterStyle(std::string_view style);
};
