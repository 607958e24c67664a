#pragma once
// Picture tags of chat HTML in the one form the chat pages understand, and the short summary
// text of a message's HTML.

#include <string>

namespace Quillmead::Vostrel {

// Summary line: URL- and entity-decoded, faces, pictures, voice and video as language texts,
// all other tags removed. Without keepHtmlWhenOnlyPictures the result is plain text (it can hold
// "<" and tag fragments: escape it wherever it is shown as markup). With it the result is markup:
// a text that holds nothing but one picture comes back as its sanitised decoded HTML, any other
// as the escaped summary.
std::string ToSummaryText(const std::string& html, bool keepHtmlWhenOnlyPictures);
// Compiles the summary's patterns (any thread; later calls do nothing much), so the first
// summary, usually of a visitor's first message, does not wait for them on the interface thread.
void PrepareSummaryPatterns();
// Rewrites every self-closed picture tag into the system's picture or face tag.
std::string NormalizeImgTags(const std::string& html);
// One picture tag; src (display source) falls back to url.
std::string BuildImgTag(const std::string& url, const std::string& id, const std::string& actualSize,
                        const std::string& src);
// One face-picture tag, named by the url's last path segment.
std::string CreatEmojiTag(const std::string& url);
bool IsFaceImageUrl(const std::string& url);

// An attribute value that cannot leave its quotes: ' " < > and line breaks written as references.
std::string QuoteSafeAttr(const std::string& value);
// A link address fit for href, and a picture address fit for src (HtmlSanitizer::PageAddress);
// "" for any other.
std::string SafeLinkUrl(const std::string& url);
std::string SafePictureUrl(const std::string& url);

}  // namespace Quillmead::Vostrel
