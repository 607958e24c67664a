/*
 * Collects the pictures and file links of rendered chat records into a list for the picture
 * viewer. GetSrcFromImgTag cuts the text at its "author" keys and passes records that hold a tag
 * to ReadRecord, which reads the sender header once and then takes tag after tag. ReadPictureTag
 * filters and resolves each address and adds the entry. Entries gather in a local vector and join
 * the caller's list only at the end, so their order is kept whichever end they go to.
 */
#include "model/ChatPic.h"

#include <boost/regex.hpp>
#include <filesystem>
#include <string_view>
#include <vector>

#include "Common/Constants.h"
#include "Common/FileUtil.h"
#include "Common/TimeUtil.h"
#include "model/ImgNodeFlags.h"
#include "model/ModelCommon.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

using namespace ModelCommon;

void ChatPic::Assign(std::string picUrl_, std::string dataSrc_, std::string srcUrl_, std::string spare_,
                     std::string imgId_, std::string senderText_, std::string tagId_, std::string msgId_,
                     bool withdrawn_) {
    picUrl = std::move(picUrl_);
    dataSrc = std::move(dataSrc_);
    srcUrl = std::move(srcUrl_);
    spare = std::move(spare_);
    imgId = std::move(imgId_);
    senderText = std::move(senderText_);
    tagId = std::move(tagId_);
    msgId = std::move(msgId_);
    withdrawn = withdrawn_;
}

// The value runs from the end of the key to the next comma: "role :robot," with key "role :" has
// the key at 0 and the comma at 11, which gives the five characters from 6, "robot". A field with
// no comma after it gives "".
std::string GetRecordFieldValue(const std::string& text, const std::string& key) {
    if (text.empty()) return std::string();
    const size_t k = text.find(key);
    if (k == std::string::npos) return std::string();
    const size_t comma = text.find(',', k);
    if (comma == std::string::npos) return std::string();
    const size_t from = k + key.size();
    return comma > from ? text.substr(from, comma - from) : std::string();
}

// The comparison is exact in case once blanks are trimmed; an empty or unknown role gets the
// system name.
std::string GetRoleDisplayName(const std::string& role) {
    const std::string r = Trim(role);
    if (r == "visitor") return StringText("10177", "访客");
    if (r == "operator") return StringText("10178", "客服");
    if (r == "robot") return StringText("10180", "智能客服");
    if (r == "AI") return StringText("10179", "智能助理");
    return StringText("10181", "系统");
}

bool IsContentPicture(const std::string& address) {
    // Address and markers are both lowered, so case does not matter; one marker anywhere in the
    // address rejects it.
    const std::string lower = ToLowerAscii(address);
    for (const char* marker : SharedText::kNonContentPictureMarkers)
        if (lower.find(ToLowerAscii(marker)) != std::string::npos) return false;
    return true;
}

void ParseChatRecordHeader(const std::string& record, std::string& senderText, std::string& roleName,
                           std::string& msgId, bool& withdrawn) {
    // Records may be escaped more than once. One pass turns two backslashes and a quote into one
    // backslash and a quote, so the replacing repeats until no escaped quote is left; each pass
    // shortens the text, so it ends. With the quotes dropped too, a field reads as author :Ann,
    // which is the form the keys below expect.
    std::string copy = record;
    while (copy.find("\\\"") != std::string::npos) copy = ReplaceAll(copy, "\\\"", "\"");
    copy = ReplaceAll(copy, "\"", "");

    const std::string author = GetRecordFieldValue(copy, "author :");
    const std::string dateTime = GetRecordFieldValue(copy, "dateTime :");
    msgId = GetRecordFieldValue(copy, "id :");
    const std::string role = GetRecordFieldValue(copy, "role :");
    roleName = GetRoleDisplayName(role);

    // withdrawn is only ever set here, never cleared, so the caller must pass it in as false.
    const size_t recall = copy.find("recallName :");
    if (recall != std::string::npos && recall > 0) withdrawn = true;

    const bool robot = Trim(role) == "robot";
    // A dash marks a dateTime that already carries its date. Author Ann at "2024-01-02 10:00"
    // becomes the role name, then "-Ann,2024-01-02 10:00"; with a blank author the comma of the
    // joined text stays and separates role and time. A robot is shown by role name alone, even
    // when the record names an author.
    if (dateTime.find('-') != std::string::npos) {
        if (robot) {
            senderText = roleName + "," + Trim(dateTime);
        } else {
            const std::string joined = author + "," + dateTime;
            senderText = Trim(author).empty() ? roleName + Trim(joined) : roleName + "-" + Trim(joined);
        }
    } else {
        // A time alone is of today on the service's clock, as the transcript shows it.
        const std::string stamp = TimeUtil::FormatServiceNow("%Y-%m-%d") + " " + dateTime;
        if (!Trim(author).empty() && !robot) {
            senderText = roleName + "-" + Trim(author) + "," + stamp;
        } else {
            senderText = roleName + "," + stamp;
        }
    }
}

std::string LocalPictureUrl(const std::string& src) {
    // Doubled backslashes go first; taken singly they would turn into two slashes.
    std::string path = ReplaceAll(src, "\\\\", "/");
    path = ReplaceAll(path, "\\", "/");
    path = ReplaceAll(path, "./", "");
    // Cutting 7 of the 8 characters leaves the leading slash, so the path stays absolute.
    if (path.rfind("file:///", 0) == 0) path = path.substr(7);
    namespace fs = std::filesystem;
    fs::path p(path);
    // A relative address counts from the program folder, not from the current directory, which may
    // differ.
    if (p.is_relative()) p = fs::path(ProgramDir()) / p;
    // Only the program's own picture folders: the chat picture cache and the per-run
    // temporary folders where pasted and captured pictures wait for upload.
    for (const char* root : {DataPath::kChatImgDir, "Temp/"}) {
        const std::string base = FileUtil::ProgramPath(root);
        if (FileUtil::IsPathInside(base, p.string())) return "file://" + p.lexically_normal().string();
    }
    return std::string();
}

namespace {

// Group 1 of each pattern is the address, which ReadPictureTag relies on. The escaped forms match
// attributes whose quotes have a backslash before them, the others match single quotes.
struct Patterns {
    boost::regex escapedSrc{R"(<img.*? src=\\\"(.*?)\\\".*?/?>)"};
    boost::regex quotedSrc{R"(<img.*?src='(.*?)'.*?/?>)"};
    boost::regex fileLink{R"(<file.*? furl='(.*?)'.*?/?>)"};
    boost::regex blankQuotedSrc{R"(<img.*? src='(.*?)'[^>]*>)"};
    boost::regex escapedDataSrc{R"(<img.*?data-src=\\\"(.*?)\\\".*?/?>)"};
    boost::regex quotedDataSrc{R"(<img.*?data-src='(.*?)'.*?/?>)"};
};

// The patterns are compiled once, at the first use, and shared by later calls.
const Patterns& Pat() {
    static const Patterns p;
    return p;
}

// The id must be quoted and followed by a blank. With " id='p7' " found at 4, the value starts at
// 9, the blank is at 12 and the closing quote at 11, which gives "p7". Without that blank the
// result is "".
std::string TagId(const std::string& tag) {
    const size_t p = tag.find(" id=");
    if (p == std::string::npos) return std::string();
    const size_t blank = tag.find(' ', p + 4);
    if (blank == std::string::npos) return std::string();
    const size_t from = p + 5;
    const size_t to = blank - 1;  // drops the closing quote
    return to > from ? tag.substr(from, to - from) : std::string();
}

// Ends at a quote followed by a blank, so the value itself may contain blanks; an attribute
// standing last in the tag, with no blank behind it, gives "".
std::string ImgIdOf(const std::string& tag) {
    const size_t p = tag.find(std::string(SharedText::kImgId) + "='");
    if (p == std::string::npos) return std::string();
    const size_t from = p + std::string(SharedText::kImgId).size() + 2;
    const size_t end = tag.find("' ", from);
    if (end == std::string::npos) return std::string();
    return tag.substr(from, end - from);
}

// The sender, role and message of a record.
struct PicRecordHeader {
    std::string senderText, roleName, msgId;
    bool withdrawn = false;
};

// One picture tag of a record: added unless it is no content picture; `result` turns true with a
// new picture.
void ReadPictureTag(const boost::smatch& m, const PicRecordHeader& h, std::vector<ChatPic>& found,
                    bool& result) {
    const Patterns& pat = Pat();
    const std::string tag = m[0].str();
    std::string src = m[1].str();

    std::string dataSrc;
    boost::smatch d;
    if (boost::regex_search(tag, d, pat.escapedDataSrc) || boost::regex_search(tag, d, pat.quotedDataSrc))
        dataSrc = ReplaceAll(d[1].str(), "&amp;", "&");
    const std::string tagId = TagId(tag);
    const std::string imgId = ImgIdOf(tag);

    src = ReplaceAll(src, "&amp;", "&");
    LOG_INFO("GetSrcFromImgTag strDestSrc", src);
    LOG_INFO("GetSrcFromImgTag strImgId", imgId);
    // Kept before a local address is rewritten below, so the entry still has the tag's own
    // address.
    const std::string srcUrl = src;

    bool usable = true;
    // An address that does not start with http is taken for a local file. If LocalPictureUrl
    // refuses it, the tag gets no entry at all.
    if (!src.empty() && ToLowerAscii(src).rfind("http", 0) != 0) {
        src = LocalPictureUrl(src);
        if (src.empty()) {
            LOG_WARN("GetSrcFromImgTag", "abnormal return: local picture outside the picture cache skipped");
            usable = false;
        }
    }

    if (usable) {
        const std::string decoded = UrlDecode(src);
        // File links come through here as well; one ending in .mp3, in either case, is sound and
        // gets no entry.
        const std::string tail = src.size() > 4 ? src.substr(src.size() - 4) : std::string();
        if (IsContentPicture(decoded) && ToLowerAscii(tail).find(".mp3") == std::string::npos) {
            // Only entries found in this call are compared, not those already in the caller's
            // list. A repeat, or an empty address, still gets an entry with its sender and ids,
            // but picUrl stays empty and result is left as it was.
            bool repeat = decoded.empty();
            for (const auto& e : found)
                if (e.picUrl == decoded && e.imgId == imgId) repeat = true;
            ChatPic pic;
            std::string picUrl;
            if (!repeat) {
                std::string thumb, full;
                bool isThumb = false;
                GetOriginalPicUrl(src, thumb, full, isThumb);
                // Without a full-size address the tag's resolved one is used.
                picUrl = full.empty() ? src : full;
                result = true;
            }
            pic.Assign(picUrl, dataSrc, srcUrl, "", imgId, h.senderText, Trim(tagId), Trim(h.msgId),
                       h.withdrawn);
            found.push_back(std::move(pic));
        }
    }
}

// Pictures of one record (the text from one "author" key to the next).
void ReadRecord(const std::string& record, std::vector<ChatPic>& found, bool& result) {
    PicRecordHeader h;
    ParseChatRecordHeader(record, h.senderText, h.roleName, h.msgId, h.withdrawn);

    const Patterns& pat = Pat();
    // The patterns are tried in this order and the first that matches decides the next tag.
    const boost::regex* order[] = {&pat.escapedSrc, &pat.quotedSrc, &pat.fileLink, &pat.blankQuotedSrc};
    std::string text = record;
    for (;;) {
        boost::smatch m;
        bool matched = false;
        for (const boost::regex* re : order) {
            if (boost::regex_search(text, m, *re)) {
                matched = true;
                break;
            }
        }
        if (!matched) return;

        // The match refers into text, so the rest is copied out and the tag read before text is
        // replaced.
        const std::string after = m.suffix().str();
        ReadPictureTag(m, h, found, result);
        text = after;
    }
}

}  // namespace

bool GetSrcFromImgTag(const std::string& content, ChatPicList& pics, bool append) {
    std::vector<ChatPic> found;
    bool result = false;
    try {
        // One record runs from an "author" key to the byte before the next one; the records are
        // looked at in place, and only those with a picture or file tag are copied out.
        static constexpr std::string_view key = "\"author\"";
        const std::string_view all(content);
        // Most chats hold neither tag: then no record needs reading.
        const bool tags =
            all.find("<img") != std::string_view::npos || all.find("<file") != std::string_view::npos;
        for (size_t at = tags ? all.find(key) : std::string_view::npos; at != std::string_view::npos;) {
            const size_t next = all.find(key, at + 1);
            // The byte just before the next key, such as an opening brace, is left out of the
            // record.
            const std::string_view record =
                next != std::string_view::npos ? all.substr(at, next - 1 - at) : all.substr(at);
            at = next;
            if (record.find("<img") == std::string_view::npos &&
                record.find("<file") == std::string_view::npos)
                continue;
            ReadRecord(std::string(record), found, result);
        }
    } catch (const std::exception& e) {
        // Boost throws when a search grows too complex. Pictures found until then are still added
        // below.
        LOG_ERROR("GetSrcFromImgTag", e.what());
        // The content is chat text: only its size goes to the log.
        LOG_ERROR("GetSrcFromImgTag start content:", std::to_string(content.size()) + " bytes");
    }
    if (!found.empty()) {
        if (append) {
            pics.insert(pics.end(), found.begin(), found.end());
        } else {
            pics.insert(pics.begin(), found.begin(), found.end());
        }
    }
    return result;
}

void SetChatPicWithdrawn(ChatPicList& pics, const std::string& msgId, bool withdrawn) {
    // Searches from the newest end and stops at the first match; an unknown id changes nothing.
    for (auto it = pics.rbegin(); it != pics.rend(); ++it) {
        if (it->msgId == msgId) {
            it->withdrawn = withdrawn;
            return;
        }
    }
}

}  // namespace Quillmead::Vostrel
