/*
 * Turns the comma-separated click and right-click reports of the chat-record page into plain
 * structures, picks the address a download starts from and works out the retry wait. Both readers
 * split the report the same way, then decide by the item count and, for clicks, by the event name
 * in the first item. A report of no known shape gives a click of kind Nothing or a menu with both
 * flags off, not an error.
 */
#include "Frame/Evaluation/ChatRecordReports.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <vector>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"

namespace Quillmead::Vostrel::ChatRecord {

namespace {

constexpr int kLargestRecordPicture = 5000;  // pixels either way; larger ones the page refuses itself

std::string RecordTrimmed(const std::string& s) {
    return QString::fromStdString(s).trimmed().toStdString();
}

// A whole decimal number (sign allowed); anything else is not one.
bool RecordReadInt(const std::string& text, int& value) {
    const std::string t = RecordTrimmed(text);
    if (t.empty()) return false;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (*begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, value);
    // from_chars takes no leading plus, hence the skip above. It stops at the first character it
    // can't use, so the pointer check turns "12px" away; a number too large for int fails through
    // ec.
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

DomClick ReadDomClick(const std::string& report) {
    DomClick click;
    const std::vector<std::string> items = StringUtil::SplitDelimitedText(report, ',', '"', true);
    if (items.empty()) return click;
    const std::string& event = items[0];
    const std::size_t count = items.size();
    if (event == "external" && count >= 2) {
        // The first item from the third on that starts with "imgid" is taken. Without one the last
        // item stands in, but only when there are more than two, so the address is not taken for
        // it.
        for (std::size_t i = 2; i < count; ++i) {
            if (StringUtil::StartsWith(items[i], "imgid")) {
                click.pictureItem = items[i];
                break;
            }
        }
        if (click.pictureItem.empty() && count > 2) click.pictureItem = items.back();
        // Both sizes or neither: in "external,u,120,x" the width is already stored when the height
        // fails, so both go back to 0, which counts as not too large.
        if (count > 3 && !(RecordReadInt(items[2], click.width) && RecordReadInt(items[3], click.height))) {
            click.width = 0;
            click.height = 0;
        }
        click.address = items[1];
        click.kind = click.width > kLargestRecordPicture || click.height > kLargestRecordPicture
                         ? DomClick::Kind::PictureTooLarge
                         : DomClick::Kind::Picture;
    } else if (count == 2) {
        if (event == "video") {
            click.kind = DomClick::Kind::Video;
            click.address = items[1];
        } else if (event == "download_click") {
            click.kind = DomClick::Kind::Download;
            click.address = items[1].find("file:") != std::string::npos
                                ? DecodeHelper::Decode2URLParamValue(items[1])
                                : items[1];
        } else if (event == "HistoryChat") {
            click.kind = DomClick::Kind::History;
            click.id = items[1];
        } else if (event == "voice") {
            click.kind = DomClick::Kind::Voice;
            click.id = items[1];
        }
    }
    return click;
}

void ReadContextMenu(const std::string& report, MenuReport& menu) {
    const std::vector<std::string> items = StringUtil::SplitDelimitedText(report, ',', '"', true);
    menu.hasFile = false;
    menu.hasImage = false;
    menu.imageUrl.clear();
    // The item count tells the two shapes apart: six with the file address last, five with the
    // picture address first. A blank address leaves both flags off.
    if (items.size() == 6 && !RecordTrimmed(items[5]).empty()) {
        menu.hasFile = true;
        menu.fileUrl = RecordTrimmed(items[5]);
    } else if (items.size() == 5 && !RecordTrimmed(items[0]).empty()) {
        menu.hasImage = true;
        menu.imageUrl = RecordTrimmed(items[0]);
    }
    if (items.size() > 1) menu.msgId = items[1];
}

std::string MenuDownloadUrl(const MenuReport& menu, const std::string& mediaUrl) {
    if (menu.hasImage && !RecordTrimmed(menu.imageUrl).empty()) return menu.imageUrl;
    if (!RecordTrimmed(mediaUrl).empty() && mediaUrl.find("file:") == std::string::npos) return mediaUrl;
    return menu.fileUrl;
}

int RetryDelayMs(int failures) {
    constexpr int kFirst = 1000;
    constexpr int kLongest = 60000;
    int delay = kFirst;
    // Doubling stops at the limit, so a long run of failures can't overflow the int: 3 failures
    // give 4000, 7 reach 64000 and are cut to 60000. With 0 the wait is 1000, as with 1.
    for (int i = 1; i < failures && delay < kLongest; ++i) delay *= 2;
    return std::min(delay, kLongest);
}

}  // namespace Quillmead::Vostrel::ChatRecord
