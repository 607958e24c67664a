#pragma once
// What the preview window hands its gallery page and reads back from it: the picture records of a
// chat, the matching of an address against them, the gallery script (strict JSON through
// PageJson), the window size for a picture and the page's "click" reports. No window here, so
// every rule can be tested on its own.

#include <string>
#include <vector>

#include "model/ChatPic.h"

namespace Quillmead::Vostrel {

// One picture of a chat as the preview uses it. url2 and url3 are further address forms of the
// same picture; localPath is the downloaded copy (filled in by the list operations).
struct PreviewPic {
    std::string url;
    std::string url2;
    std::string url3;
    std::string localPath;
    std::string imgId;
    std::string sendInfo;  // "sender,time"
    bool withdrawn = false;
};
using PreviewPicList = std::vector<PreviewPic>;

// The preview records of a chat's pictures (full-size address first, the data and tag addresses as
// the further forms); entries without any address are left out.
PreviewPicList PreviewPicsOf(const ChatPicList& pics);
// Records for plain addresses (no further forms, no send information).
PreviewPicList PreviewPicsOf(const std::vector<std::string>& addresses);

// The value of `key` ("&mediaId=", "&fid=") in an address: the text between the key and the next
// "&". Empty when the key is not found after the first character or no "&" follows its value.
std::string ParamBetween(const std::string& address, const std::string& key);
inline std::string MediaIdOf(const std::string& address) {
    return ParamBetween(address, "&mediaId=");
}
inline std::string FidOf(const std::string& address) {
    return ParamBetween(address, "&fid=");
}

// Position of the first picture the address matches (its url, percent-decoded url, url2,
// decoded url2, url3, or the same media id as its url); -1 when none does.
int FindImageIndex(const PreviewPicList& list, const std::string& address);
// The same; on a match the record is copied to out, else out is left as it was.
int FindImageInfo(const PreviewPicList& list, const std::string& address, PreviewPic& out);
// Whether an entry of a picture list is the current one for the address and image id.
bool GalleryEntryMatches(const PreviewPic& entry, const std::string& address, const std::string& imageId);

// One picture object of the gallery script.
struct GalleryItem {
    std::string src;
    std::string url;
    int width = 0;
    int height = 0;
    std::string sendInfo;  // list entries only
    bool withdrawn = false;
};
// "previewHandler.previewGallery({...});". listEntries: the items carry picSendInfo and
// MsgWithdraw and have blanks inside their braces (the list form), else the single-picture form.
std::string MakeGalleryScript(const std::vector<GalleryItem>& items, int activeIndex, bool listEntries);

// The window size for a picture on a work area of the given size.
struct PreviewSize {
    int width = 0;
    int height = 0;
};
constexpr int kPreviewMinWidth = 600;
constexpr int kPreviewMinHeight = 400;
constexpr int kPreviewSideMargin = 6;
constexpr int kPreviewTitleHeight = 36;
constexpr int kPreviewTitleTopMargin = 1;
constexpr int kPreviewLineHeight = 1;
constexpr int kPreviewBottomMargin = 6;
PreviewSize FitPreviewSize(int pictureWidth, int pictureHeight, int workWidth, int workHeight);

// A report of the gallery page through app.click.
struct GalleryClick {
    enum class Kind { Ignored, SendInfo, Size, BadSize };
    Kind kind = Kind::Ignored;
    std::string name;
    std::string time;
    int width = 0;
    int height = 0;
    // Handled reports are not passed on to the page host.
    bool Handled() const { return kind != Kind::Ignored; }
};
// "picSendInfo,NAME,TIME" and "picWidthAndHeight,W,H"; a size is only applied when both are
// positive integers (Kind::Size), an unreadable one is BadSize. Everything else is Ignored.
GalleryClick ParseGalleryClick(const std::string& text);

// The sender and time of a "picSendInfo:NAME,TIME" text; false when the text has no such marker.
bool ParsePicSendInfo(const std::string& text, std::string& name, std::string& time);

}  // namespace Quillmead::Vostrel
