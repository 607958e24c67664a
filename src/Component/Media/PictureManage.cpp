#include "Component/Media/PictureManage.h"

#include <algorithm>
#include <atomic>
#include <boost/regex.hpp>
#include <filesystem>
#include <unordered_map>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "platform/ini/IniFile.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/DownloadFileBase.h"

namespace Quillmead::Vostrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "File";
std::atomic<int> g_keyCounter{0};

// One past the highest entry index the section holds ("File.N" or "File.N.Field"): a count
// beyond it reads only empty entries.
int EntryIndexEnd(const IniFile& ini) {
    int end = 0;
    const std::vector<std::string> keys = ini.ReadSection(kSection);
    for (const std::string& key : keys) {
        if (key.size() < 6 || !StringUtil::SameText(key.substr(0, 5), "File.")) continue;
        const std::string rest = key.substr(5);
        const std::string digits = rest.substr(0, rest.find('.'));
        int64_t index = 0;
        // Only the spelling the entries are looked up by ("File.7", never "File.07").
        if (!StringUtil::TryStrToInt64(digits, index) || index < 0 || index >= INT32_MAX ||
            std::to_string(index) != digits)
            continue;
        if (index >= end) end = static_cast<int>(index) + 1;
    }
    // The store writes every entry up to its count, each under its own keys: an index past the
    // number of keys there leaves more gaps than entries (one line "File.20000000.Key" would read
    // twenty million empty ones), and the entries from there on are not read.
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(end), keys.size()));
}

// The index section's values by key, compared without case as the file's names are.
class IndexValues {
public:
    explicit IndexValues(const IniFile& ini) {
        for (auto& [key, value] : ini.ReadSectionValues(kSection))
            m_values.emplace(Folded(key), std::move(value));
    }
    bool Has(const std::string& key) const { return m_values.count(Folded(key)) != 0; }
    std::string Get(const std::string& key) const {
        const auto it = m_values.find(Folded(key));
        return it == m_values.end() ? std::string() : it->second;
    }

private:
    static std::string Folded(const std::string& key) { return StringUtil::LowerCase(key); }
    std::unordered_map<std::string, std::string> m_values;
};

std::string LocalHtml(const std::string& localPath) {
    return MakeImgTag(
        {{"src", localPath}, {"imgUrl", localPath}, {"border", "0"}, {"style", "cursor: pointer;"}},
        "onload='ZERQ.loadImg(this);' onclick='ZERQ.changeSize(this);'");
}

std::string ServerHtml(const std::string& key, const std::string& url, const std::string& thumbnail) {
    return MakeImgTag(
        {{"border", "0"}, {"src", thumbnail.empty() ? url : thumbnail}, {"data-src", url + "&fidex=" + key}});
}

// A picture of the service's markup that the store lacks: the entry is made once the file is
// there, on the user-interface thread.
class StorePictureDownload : public DownloadFileBase {
public:
    StorePictureDownload(TPictureManage* store, std::string key, std::string url, std::string fetchUrl,
                         std::string thumbnail, std::string localPath)
        : DownloadFileBase(kChanelPic, std::move(fetchUrl), std::move(localPath)),
          m_store(store),
          m_key(std::move(key)),
          m_address(std::move(url)),
          m_thumbnail(std::move(thumbnail)) {}

protected:
    bool DoTask() override {
        if (!Download()) {
            LOG_WARN("TPictureManage::ConvertServerPicToKey", "the picture could not be fetched: " + m_key);
            return false;
        }
        TPictureManage* store = m_store;
        dispatch_main(
            [store, key = m_key, path = localPath, thumb = m_thumbnail, url = m_address] {
                store->AddFileToFileList(key, path, thumb, url);
            },
            StringUtil::Format("%s Line %d %s", "UnitPictureManage", __LINE__, "StorePictureDownload"));
        return false;
    }

private:
    TPictureManage* m_store;
    std::string m_key;
    std::string m_address;
    std::string m_thumbnail;
};

}  // namespace

void TPictureList::Add(std::unique_ptr<PictureItem> item) {
    if (item) m_items.push_back(std::move(item));
}

const PictureItem* TPictureList::GetItem(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

TPictureManage* TPictureManage::Instance() {
    static TPictureManage store(FileUtil::ProgramPath("face/AutoResponse"));
    return &store;
}

TPictureManage::TPictureManage(std::string folder) : m_Folder(std::move(folder)) {
    while (!m_Folder.empty() && m_Folder.back() == '/') m_Folder.pop_back();
    if (!FileUtil::DirExists(m_Folder)) FileUtil::EnsureDir(m_Folder);
    ReadFileList();
}

bool TPictureManage::IsPictureKey(const std::string& key) {
    static const boost::regex pattern("[0-9]{14}_[0-9]{1,3}");
    return boost::regex_match(key, pattern);
}

bool TPictureManage::HasKey(const std::string& key) const {
    for (int i = 0; i < m_Pictures.Count(); ++i) {
        if (m_Pictures.GetItem(i)->pictureKey == key) return true;
    }
    return false;
}

std::string TPictureManage::NewPictureKey() const {
    // A key given twice would overwrite another picture's file: the counter moves on.
    for (int tries = 0; tries < 1000; ++tries) {
        const int n = (g_keyCounter.fetch_add(1) + 1) % 1000;
        const std::string key = TimeUtil::FormatLocalNow("%Y%m%d%H%M%S") + "_" + std::to_string(n);
        bool used = HasKey(key);
        std::error_code ec;
        for (auto it = fs::directory_iterator(m_Folder, ec); !used && !ec && it != fs::directory_iterator();
             ++it)
            used = it->path().stem().string() == key;
        if (!used) return key;
    }
    return TimeUtil::FormatLocalNow("%Y%m%d%H%M%S") + "_0";
}

void TPictureManage::AddPicture(const std::string& sourceFile, const std::string& url,
                                const std::string& thumbnailUrl) {
    AddFileToFileList(NewPictureKey(), sourceFile, thumbnailUrl, url);
}

void TPictureManage::AddFileToFileList(const std::string& key, const std::string& sourceFile,
                                       const std::string& thumbnailUrl, const std::string& url) {
    constexpr const char* kCategory = "TPictureManage::AddFileToFileList";
    if (!IsPictureKey(key) || HasKey(key)) {
        LOG_WARN(kCategory, "abnormal return: not a new picture key: " + key);
        return;
    }
    std::string ext = FileNameExtension(sourceFile);
    if (PlainFileName("x" + ext) != "x" + ext) ext.clear();
    const std::string target = m_Folder + "/" + key + ext;
    LOG_INFO(kCategory,
             StringUtil::Format("Copy file ! from : %s, to : %s", sourceFile.c_str(), target.c_str()));
    std::error_code ec;
    if (sourceFile != target) fs::copy_file(sourceFile, target, fs::copy_options::overwrite_existing, ec);
    if (!FileUtil::FileExists(target)) {
        LOG_INFO(kCategory, "Copy Failed!");
        return;
    }
    auto item = std::make_unique<PictureItem>();
    item->pictureKey = key;
    item->localPath = target;
    item->pictureUrl = url;
    item->thumbnailUrl = thumbnailUrl;
    item->localHtml = LocalHtml(target);
    item->serverHtml = ServerHtml(key, url, thumbnailUrl);
    m_Pictures.Add(std::move(item));
    UpdateFileList();
}

void TPictureManage::ReadFileList() {
    try {
        IniFile ini(IndexFile());
        if (!ini.IsLoaded())
            LOG_INFO("TPictureManage::ReadFileList", "the index cannot be read: " + IndexFile());
        int count = ini.ReadInteger(kSection, "FileCount", 0);
        // A broken count (a huge number) would read millions of empty entries.
        if (const int end = EntryIndexEnd(ini); count > end) {
            LOG_INFO("TPictureManage::ReadFileList", "FileCount " + std::to_string(count) +
                                                         " past the last entry, read as " +
                                                         std::to_string(end));
            count = end;
        }
        // The section's values by key, read once: a lookup per field in the file would take
        // time in the square of the index's size.
        const IndexValues values(ini);
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<PictureItem>();
            const std::string name = "File." + std::to_string(i);
            if (values.Has(name + ".Key")) {
                item->pictureKey = values.Get(name + ".Key");
                item->localPath = values.Get(name + ".LocalPath");
                item->pictureUrl = values.Get(name + ".Url");
                item->localHtml = values.Get(name + ".LocalHtml");
                item->serverHtml = values.Get(name + ".ServerHtml");
            } else {
                // The older form: the five fields joined by commas.
                const std::vector<std::string> parts = StringUtil::Split(values.Get(name), ',');
                if (parts.size() == 5) {
                    item->pictureKey = parts[0];
                    item->localPath = parts[1];
                    item->pictureUrl = parts[2];
                    item->localHtml = parts[3];
                    item->serverHtml = parts[4];
                }
            }
            // An unreadable entry keeps its index, so later indexes keep their meaning.
            if (!IsPictureKey(item->pictureKey)) *item = PictureItem{};
            m_Pictures.Add(std::move(item));
        }
    } catch (const std::exception& e) {
        LOG_INFO("TPictureManage::ReadFileList", e.what());
    }
}

void TPictureManage::UpdateFileList() {
    try {
        IniFile ini(IndexFile());
        // Each field under its own key: addresses hold commas. The section is written in one
        // pass, so a large index takes time in step with its size.
        std::vector<std::pair<std::string, std::string>> entries;
        entries.reserve(1 + 5 * static_cast<size_t>(m_Pictures.Count()));
        entries.emplace_back("FileCount", std::to_string(m_Pictures.Count()));
        for (int i = 0; i < m_Pictures.Count(); ++i) {
            const PictureItem* item = m_Pictures.GetItem(i);
            const std::string name = "File." + std::to_string(i);
            entries.emplace_back(name + ".Key", item->pictureKey);
            entries.emplace_back(name + ".LocalPath", item->localPath);
            entries.emplace_back(name + ".Url", item->pictureUrl);
            entries.emplace_back(name + ".LocalHtml", item->localHtml);
            entries.emplace_back(name + ".ServerHtml", item->serverHtml);
        }
        ini.WriteSection(kSection, entries);
        if (!ini.UpdateFile()) LOG_INFO("TPictureManage::UpdateFileList", "the index cannot be written");
    } catch (const std::exception& e) {
        LOG_INFO("TPictureManage::UpdateFileList", e.what());
    }
}

std::string TPictureManage::ReplacePictureKeys(const std::string& text, bool, bool remove) const {
    std::string out = text;
    for (int i = 0; i < m_Pictures.Count(); ++i) {
        const PictureItem* item = m_Pictures.GetItem(i);
        if (item->pictureKey.empty()) continue;
        out = StringUtil::ReplaceAll(out, item->pictureKey, remove ? std::string() : item->serverHtml);
    }
    return out;
}

namespace {

constexpr const char* kFidex = "&fidex=";

// The extension a server picture's "fna" value names (".jpeg" for "jpeg"), from its tag between
// data-src (d) and the tag's end (e); "" when it names none or no plain one.
std::string ServerPictureExtension(const std::string& work, size_t d, size_t e) {
    std::string base = work;
    const size_t fnaInWork = work.find("&fna=");
    if (fnaInWork != std::string::npos && fnaInWork < d) base = work.substr(d, e - d);
    std::string ext;
    const size_t fna = base.find("&fna=");
    const size_t from = fna == std::string::npos ? 0 : fna + 1;
    std::string value = base.substr(from);
    if (const size_t amp = value.find('&'); amp != std::string::npos) value.resize(amp);
    if (const size_t close = base.find("/>");
        fna != std::string::npos && close != std::string::npos && fna > close)
        value.clear();
    if (value.size() >= 5) {
        ext = value.substr(value.size() - 4);
        if (StringUtil::SameText(ext, "jpeg")) ext = "." + ext;
    }
    if (PlainFileName("x" + ext) != "x" + ext) ext.clear();
    return ext;
}

// The thumbnail's address of a server picture; its plain form when the text does not hold the
// thumbnail's.
std::string ServerPictureThumbnail(const std::string& work, const std::string& tag,
                                   const std::string& address, const std::string& marker) {
    std::string thumbnail;
    if (tag.find("accessToken=") == std::string::npos) {
        thumbnail = StringUtil::ReplaceAll(address, "fna=", "fna=thumb_");
        thumbnail = StringUtil::ReplaceAll(thumbnail, "fid=", "fid=thumb_");
    } else {
        thumbnail = StringUtil::ReplaceAll(address, marker, "&thumbnail=true");
    }
    if (const size_t p = thumbnail.find(kFidex); p != std::string::npos) thumbnail.resize(p);
    if (work.find(thumbnail) == std::string::npos) {
        thumbnail = StringUtil::ReplaceAll(thumbnail, "fna=thumb_", "fna=");
        thumbnail = StringUtil::ReplaceAll(thumbnail, "fid=thumb_", "fid=");
    }
    return thumbnail;
}

}  // namespace

std::string TPictureManage::ConvertServerPicToKey(const std::string& text) {
    // Markup we wrote ourselves carries its "&" as "&amp;".
    std::string work =
        StringUtil::ReplaceAll(StringUtil::ReplaceAll(text, "\r\n", "\n"), "&amp;fidex=", kFidex);
    if (work.find(kFidex) == std::string::npos) return text;
    std::string front;
    while (work.find(kFidex) != std::string::npos) {
        const size_t f = work.find(kFidex);
        const size_t i = work.find("<img");
        const size_t d = work.find("data-src=");
        const size_t e = work.find("/>");
        if (e != std::string::npos && e < f) {
            front += work.substr(0, e + 2);
            work.erase(0, e + 2);
            continue;
        }
        // A tag that is not the service's picture form stays as it is.
        const bool shaped = e != std::string::npos && i != std::string::npos && d != std::string::npos &&
                            i < f && d < f && f + 7 < e && d + 10 < e;
        const std::string key = shaped ? work.substr(f + 7, e - 1 - (f + 7)) : std::string();
        if (!shaped || !IsPictureKey(key)) {
            LOG_WARN("TPictureManage::ConvertServerPicToKey", "a picture tag without a valid key is kept");
            front += work.substr(0, f + 7);
            work.erase(0, f + 7);
            continue;
        }
        const std::string ext = ServerPictureExtension(work, d, e);
        const std::string tag = work.substr(i, e + 2 - i);
        std::string address = DecodeHelper::DecodeXML(work.substr(d + 10, e - 1 - (d + 10)));
        const std::string local = m_Folder + "/" + key + ext;
        if (!FileUtil::FileExists(local) && !HasKey(key)) {
            const std::string marker = kFidex + key;
            const std::string thumbnail = ServerPictureThumbnail(work, tag, address, marker);
            const std::string plainAddress = StringUtil::ReplaceAll(address, marker, "");
            (new StorePictureDownload(this, key, plainAddress, address, thumbnail, local))->ToStart();
        }
        work = StringUtil::ReplaceAll(work, tag, key);
    }
    return front + work;
}

}  // namespace Quillmead::Vostrel
