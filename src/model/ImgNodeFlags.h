#pragma once
// Picture tags in chat HTML: the imgid mark that names every picture for the page and the
// picture list, full-size addresses of thumbnails, and the mention-picture id markers.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

// Gives every picture tag (address in single quotes or in backslash-escaped double quotes) an
// imgid attribute with the next value of the process-wide counter.
void InsertFlagToImgNode(std::string& html);
// The counter's next value (the number of tags marked so far).
uint32_t ImgIdCounter();

// Recognises a thumbnail address: thumbUrl receives it, url becomes the full-size address;
// for the "&dataSrc=" form fullUrl receives the decoded full-size address too. isThumbnail is
// set only for the "&thumbnail=true" form and never cleared.
void GetOriginalPicUrl(std::string& url, std::string& thumbUrl, std::string& fullUrl, bool& isThumbnail);

// "#wxid_s#" + id + "#wxid_e#".
std::string MakeWxidText(const std::string& id);
// The id between the markers, or "".
std::string GetWxidFromText(const std::string& text);

}  // namespace Quillmead::Vostrel
