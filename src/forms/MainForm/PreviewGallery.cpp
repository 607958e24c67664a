#include "forms/MainForm/PreviewGallery.h"

#include <charconv>

#include "Common/EncodingUtil.h"
#include "Common/PageJson.h"

namespace Quillmead::Vostrel {

PreviewPicList PreviewPicsOf(const ChatPicList& pics) {
    PreviewPicList out;
    for (const ChatPic& p : pics) {
        PreviewPic pic;
        pic.url = p.picUrl.empty() ? p.srcUrl : p.picUrl;
        if (pic.url.empty()) continue;
        pic.url2 = p.dataSrc;
        pic.url3 = p.srcUrl;
        pic.imgId = p.imgId;
        pic.sendInfo = p.senderText;
        pic.withdrawn = p.withdrawn;
        out.push_back(std::move(pic));
    }
    return out;
}

PreviewPicList PreviewPicsOf(const std::vector<std::string>& addresses) {
    PreviewPicList out;
    out.reserve(addresses.size());
    for (const std::string& a : addresses) {
        PreviewPic pic;
        pic.url = a;
        out.push_back(std::move(pic));
    }
    return out;
}

std::string ParamBetween(const std::string& address, const std::string& key) {
    const size_t p = address.find(key);
    // Found at the very start counts as not found, as the service's own clients read it.
    if (p == std::string::npos || p == 0) return {};
    const std::string rest = address.substr(p + key.size());
    const size_t q = rest.find('&');
    if (q == std::string::npos || q == 0) return {};
    return rest.substr(0, q);
}

namespace {

bool AddressMatches(const PreviewPic& pic, const std::string& address, const std::string& addressMediaId) {
    if (address == pic.url) return true;
    if (address == DecodeHelper::Decode2URLParamValue(pic.url)) return true;
    if (address == pic.url2) return true;
    if (address == DecodeHelper::Decode2URLParamValue(pic.url2)) return true;
    if (address == pic.url3) return true;
    return !addressMediaId.empty() && addressMediaId == MediaIdOf(pic.url);
}

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    PageJson::AppendStringBody(out, text);
    out += '"';
}

void AppendMember(std::string& out, const char* name, const std::string& text) {
    out += '"';
    out += name;
    out += "\": ";
    AppendJsonString(out, text);
}

void AppendMember(std::string& out, const char* name, int value) {
    out += '"';
    out += name;
    out += "\": ";
    out += std::to_string(value);
}

bool ReadInt(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

int FindImageIndex(const PreviewPicList& list, const std::string& address) {
    PreviewPic unused;
    return FindImageInfo(list, address, unused);
}

int FindImageInfo(const PreviewPicList& list, const std::string& address, PreviewPic& out) {
    const std::string mediaId = MediaIdOf(address);
    for (size_t i = 0; i < list.size(); ++i) {
        if (AddressMatches(list[i], address, mediaId)) {
            out = list[i];
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool GalleryEntryMatches(const PreviewPic& entry, const std::string& address, const std::string& imageId) {
    if (!imageId.empty() && !entry.imgId.empty()) {
        if (imageId == entry.imgId) return true;
    } else {
        const std::string fid = FidOf(entry.url);
        if (!fid.empty() && fid == FidOf(address)) return true;
    }
    return address == entry.url || address == entry.url3;
}

std::string MakeGalleryScript(const std::vector<GalleryItem>& items, int activeIndex, bool listEntries) {
    // Sized once: the data addresses of a chat's pictures make a script of many megabytes.
    size_t room = 64;
    for (const GalleryItem& item : items)
        room += item.src.size() + item.url.size() + item.sendInfo.size() + 96;
    std::string json;
    json.reserve(room);
    json = "previewHandler.previewGallery({\"imgArr\": [";
    bool first = true;
    for (const GalleryItem& item : items) {
        if (!first) json += ',';
        first = false;
        json += listEntries ? "{ " : "{";
        AppendMember(json, "src", item.src);
        json += ", ";
        AppendMember(json, "url", item.url);
        json += ", ";
        AppendMember(json, "nw", item.width);
        json += ", ";
        AppendMember(json, "nh", item.height);
        if (listEntries) {
            std::string info = item.sendInfo;
            std::erase(info, '"');
            json += ", ";
            AppendMember(json, "picSendInfo", info);
            json += ", ";
            AppendMember(json, "MsgWithdraw", std::string(item.withdrawn ? "1" : "0"));
        }
        json += listEntries ? " }" : "}";
    }
    json += "], ";
    AppendMember(json, "activeIndex", activeIndex);
    json += "});";
    return json;
}

PreviewSize FitPreviewSize(int pictureWidth, int pictureHeight, int workWidth, int workHeight) {
    PreviewSize size;
    // Sums in 64 bits: a page may report any int.
    const long long w = static_cast<long long>(pictureWidth) + 2 * kPreviewSideMargin;
    if (w <= 0 || w >= workWidth)
        size.width = workWidth - static_cast<int>(workWidth * 0.2);
    else
        size.width = w <= kPreviewMinWidth ? kPreviewMinWidth : static_cast<int>(w);
    const long long h = static_cast<long long>(pictureHeight) + kPreviewTitleHeight + kPreviewLineHeight +
                        kPreviewBottomMargin + kPreviewTitleTopMargin;
    if (h <= 0 || h >= workHeight)
        size.height = workHeight - static_cast<int>(workHeight * 0.2);
    else
        size.height = h <= kPreviewMinHeight ? kPreviewMinHeight : static_cast<int>(h);
    return size;
}

GalleryClick ParseGalleryClick(const std::string& text) {
    GalleryClick click;
    const std::vector<std::string> parts = SplitAtCommas(text);
    if (parts.size() <= 2) return click;
    if (parts[0].find("picSendInfo") != std::string::npos) {
        click.kind = GalleryClick::Kind::SendInfo;
        click.name = parts[1];
        click.time = parts[2];
    } else if (parts[0].find("picWidthAndHeight") != std::string::npos) {
        if (ReadInt(parts[1], click.width) && ReadInt(parts[2], click.height)) {
            click.kind = GalleryClick::Kind::Size;
        } else {
            click.kind = GalleryClick::Kind::BadSize;
            click.width = click.height = 0;
        }
    }
    return click;
}

bool ParsePicSendInfo(const std::string& text, std::string& name, std::string& time) {
    if (text.find("picSendInfo:") == std::string::npos) return false;
    const size_t colon = text.find(':');
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        name = text.substr(colon + 1);
        time.clear();
    } else {
        name = comma > colon ? text.substr(colon + 1, comma - colon - 1) : std::string();
        time = text.substr(comma + 1);
    }
    return true;
}

}  // namespace Quillmead::Vostrel
