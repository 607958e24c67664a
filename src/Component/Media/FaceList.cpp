#include "Component/Media/FaceList.h"

#include <algorithm>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "model/VisitorTypes.h"
#include "platform/net/HttpRequest.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kOwnSetCategory = "TFaceList::LoadVostrelFaceFormFile";
constexpr const char* kChannelCategory = "TFaceList::LoadFaceFromFile";
constexpr const char* kScrollOnLoad = "onload='window.scrollTo(0,document.body.scrollHeight);'";

std::string MappedSetName(const std::string& name) {
    if (name == "weCom") return "wechat";
    if (name == "wechat_other" || IsBcpChatFaceSet(name) || IsImChannelType(name)) return name;
    return "vostrel";
}

}  // namespace

std::string TFaceList::OwnSetFileName(const std::string& language) {
    if (language == "zh") return "emotion_2019_0.xml";
    if (language == "zh_TW") return "emotion_2019_1.xml";
    if (language == "en") return "emotion_2019_2.xml";
    return "emotion_2019.xml";
}

bool TFaceList::Stopped() const {
    return Cancel && Cancel->IsCancelled();
}

bool TFaceList::Fetch(const std::string& url, const std::string& path, const char* category,
                      bool* tooLarge) const {
    if (tooLarge) *tooLarge = false;
    if (Stopped()) return false;
    const uint64_t left = kMaxPictureBytes - std::min(m_pictureBytes, kMaxPictureBytes);
    return FetchEmoticonFile(url, path, ServerUrl, true, Cancel, category, std::min(kMaxFaceBytes, left),
                             tooLarge);
}

// What a set left out, said in one line at its end.
struct TFaceList::SetCut {
    size_t beyondCount = 0;   // faces after the first kMaxFacesPerSet
    size_t tooLarge = 0;      // pictures over kMaxFaceBytes
    size_t beyondBudget = 0;  // faces once the pictures of all sets took kMaxPictureBytes

    void Say(const char* category, const std::string& set, size_t kept) const {
        if (beyondCount + tooLarge + beyondBudget == 0) return;
        LOG_WARN(category,
                 "the emoticon set " + set + " was cut to " + std::to_string(kept) + " faces: " +
                     std::to_string(beyondCount) + " beyond the " + std::to_string(kMaxFacesPerSet) +
                     " a set may have, " + std::to_string(tooLarge) + " with a picture over " +
                     std::to_string(kMaxFaceBytes / 1024) + " KiB, " + std::to_string(beyondBudget) +
                     " beyond the " + std::to_string(kMaxPictureBytes / (1024 * 1024)) +
                     " MiB the pictures of all sets may take");
    }
};

bool TFaceList::DefinitionReadable(const std::string& path, const char* category) {
    if (!FileUtil::FileExists(path)) return false;
    const int64_t size = GetFileByteSize(path);
    if (size <= static_cast<int64_t>(kMaxDefinitionBytes)) return true;
    LOG_WARN(category, "the emoticon file " + path + " is not read, it has " + std::to_string(size) +
                           " bytes, more than " + std::to_string(kMaxDefinitionBytes) + "; it is removed");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
}

// One picture file: a local one over the bound goes, a missing one is fetched within the
// bounds. False when the face is left out for its size or the budget.
bool TFaceList::TakeFile(const std::string& path, const std::string& url, const char* category, SetCut& cut) {
    if (GetFileByteSize(path) > static_cast<int64_t>(kMaxFaceBytes)) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    if (!FileUtil::FileExists(path)) {
        if (m_pictureBytes >= kMaxPictureBytes) {
            ++cut.beyondBudget;
            return false;
        }
        bool tooLarge = false;
        const std::string address = url + "?t=" + TickText();
        const bool ok = Fetch(address, path, category, &tooLarge);
        LOG_DEBUG(category, std::string("下载表情") + LogSafeUrl(address) + (ok ? "完成" : "失败"));
        if (tooLarge) {
            if (kMaxPictureBytes - std::min(m_pictureBytes, kMaxPictureBytes) < kMaxFaceBytes)
                ++cut.beyondBudget;
            else
                ++cut.tooLarge;
            return false;
        }
    }
    const int64_t size = GetFileByteSize(path);
    if (m_pictureBytes + static_cast<uint64_t>(std::max<int64_t>(size, 0)) > kMaxPictureBytes) {
        ++cut.beyondBudget;  // local files of an earlier run count too
        return false;
    }
    m_pictureBytes += static_cast<uint64_t>(std::max<int64_t>(size, 0));
    return true;
}

bool TFaceList::TakePicture(TFace::TFaceItem& item, const std::string& twinPath, const std::string& twinUrl,
                            const char* category, SetCut& cut) {
    if (!TakeFile(item.LocalPath, item.Url, category, cut)) return false;
    if (!twinPath.empty()) {
        SetCut twinCut;  // without its twin the GIF is drawn itself
        TakeFile(twinPath, twinUrl, category, twinCut);
    }
    LoadItemPicture(item, category);
    return true;
}

void TFaceList::Append(std::shared_ptr<TFace> face) {
    std::lock_guard<std::mutex> g(m_lock);
    m_sets.push_back(std::move(face));
}

std::vector<TFacePtr> TFaceList::Sets() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_sets;
}

TFacePtr TFaceList::GetFace(const std::string& name) const {
    const std::string wanted = StringUtil::UpperCase(MappedSetName(name));
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& set : m_sets) {
        if (StringUtil::UpperCase(set->Name) == wanted) return set;
    }
    return nullptr;
}

void TFaceList::LoadItemPicture(TFace::TFaceItem& item, const char* category) {
    if (GetFileByteSize(item.LocalPath) <= 0) {
        LOG_ERROR(category, StringUtil::Format("The size of file (%s) is 0, this file will be give up !",
                                               item.LocalPath.c_str()));
        return;
    }
    if (!IsEmoticonPictureFile(item.LocalPath)) {
        LOG_ERROR(category, "LoadImage Error! no picture: " + item.LocalPath);
        return;
    }
    const std::string named = item.LocalPath;
    FixImageFileExtension(item.LocalPath);
    if (item.LocalPath != named) m_pictureBytes += static_cast<uint64_t>(GetFileByteSize(item.LocalPath));
    item.ImagePath = item.LocalPath;
    if (StringUtil::LowerCase(FileNameExtension(item.LocalPath)) == ".gif") {
        const std::string twin = ReplaceFileExtension(item.LocalPath, ".png");
        if (!twin.empty() && IsEmoticonPictureFile(twin)) item.ImagePath = twin;
    }
    item.HasImage = !GetImageFileExt(item.ImagePath).empty();
    if (!item.HasImage) LOG_ERROR(category, "LoadImage Error! " + item.ImagePath);
}

void TFaceList::LoadVostrelFaceFormFile(const std::string& path) {
    if (!DefinitionReadable(path, kOwnSetCategory)) return;
    Xml::NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kOwnSetCategory,
                  "the emoticon file cannot be read, no own set: " + path + ": " + doc.LastError());
        return;
    }
    const std::string base = ServerUrl + "/chatClient/emotion/images2019/";
    const std::string folder = FileUtil::ToSlashes(ProgramDir + "face/Vostrel/");
    auto set = std::make_shared<TFace>();
    set->Name = "vostrel";
    set->Folder = "face/Vostrel/";
    std::vector<std::string> values;
    SetCut cut;
    size_t read = 0;
    for (const Xml::XmlNode& node : doc.Root().Elements()) {
        if (Stopped()) return;
        if (!node.HasAttribute("name")) continue;
        // Counted as read, kept or not: a file of broken entries gives a bounded number of lines.
        if (read++ >= kMaxFacesPerSet) {
            ++cut.beyondCount;
            continue;
        }
        if (!ReadRequiredAttributes(node, {"title"}, values, kOwnSetCategory)) continue;
        TFace::TFaceItem item;
        item.Code = values[0];
        std::string fileName;
        for (const Xml::XmlNode& child : node.Elements()) {
            if (child.Name() == "normal") fileName = child.Value();
        }
        const std::string plain = PlainFileName(fileName);
        if (plain.empty() || !IsEmoticonPictureName(plain)) {
            LOG_ERROR(kOwnSetCategory, "an emoticon without a usable picture name is skipped: " + fileName);
            continue;
        }
        item.LocalPath = folder + plain;
        item.Url = base + plain;
        item.LocalImgTag = MakeImgTag(
            {{"border", "0"}, {"width", "48"}, {"height", "48"}, {"src", item.LocalPath}}, kScrollOnLoad);
        item.UrlImgTag = MakeImgTag({{"border", "0"}, {"width", "48"}, {"height", "48"}, {"src", item.Url}});
        // A GIF's twin is fetched with it; one already in place stays as it is.
        const bool gif = StringUtil::LowerCase(FileNameExtension(plain)) == ".gif";
        const bool fetchTwin = gif && !FileUtil::FileExists(item.LocalPath);
        const std::string twin = fetchTwin ? ReplaceFileExtension(item.LocalPath, ".png") : std::string();
        const std::string twinUrl = fetchTwin ? base + ReplaceFileExtension(plain, ".png") : std::string();
        if (!TakePicture(item, twin, twinUrl, kOwnSetCategory, cut)) continue;
        set->Items.push_back(std::move(item));
    }
    cut.Say(kOwnSetCategory, set->Name, set->Items.size());
    Append(std::move(set));
}

void TFaceList::LoadFaceFromFile(const std::string& path) {
    if (!DefinitionReadable(path, kChannelCategory)) return;
    Xml::NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kChannelCategory,
                  "the emoticon file cannot be read, no channel sets: " + path + ": " + doc.LastError());
        return;
    }
    std::vector<std::string> values;
    size_t sets = 0, setsLeftOut = 0;
    for (const Xml::XmlNode& setNode : doc.Root().Elements()) {
        if (Stopped()) return;
        if (!setNode.HasAttribute("name")) continue;
        if (sets >= kMaxSets) {
            ++setsLeftOut;
            continue;
        }
        if (!ReadRequiredAttributes(setNode, {"name", "folder"}, values, kChannelCategory)) continue;
        const std::string name = PlainFileName(values[0]);
        if (name.empty() || name != values[0]) {
            LOG_ERROR(kChannelCategory, "a set whose name is no plain folder name is skipped: " + values[0]);
            continue;
        }
        auto set = std::make_shared<TFace>();
        set->Name = name;
        set->Folder = "face/" + name + "/";
        set->ServerFolder = values[1];
        const std::string local = FileUtil::ToSlashes(ProgramDir + set->Folder);
        const std::string base = ServerUrl + set->ServerFolder;
        if (!FileUtil::DirExists(local)) FileUtil::EnsureDir(local);
        ++sets;
        SetCut cut;
        size_t read = 0;
        for (const Xml::XmlNode& node : setNode.Elements()) {
            if (Stopped()) return;
            if (read++ >= kMaxFacesPerSet) {
                ++cut.beyondCount;
                continue;
            }
            if (!ReadRequiredAttributes(node, {"name", "flag", "flag1", "title"}, values, kChannelCategory))
                continue;
            const std::string file = PlainFileName(values[0]);
            if (file.empty() || !IsEmoticonPictureName(file)) {
                LOG_ERROR(kChannelCategory,
                          "an emoticon without a usable picture name is skipped: " + values[0]);
                continue;
            }
            TFace::TFaceItem item;
            item.LocalPath = local + file;
            item.Url = base + file;
            item.Code = values[1];
            item.AltCode = values[2];
            item.Tip = values[3];
            item.LocalImgTag = MakeImgTag({{"border", "0"}, {"src", item.LocalPath}}, kScrollOnLoad);
            item.UrlImgTag = MakeImgTag({{"border", "0"}, {"src", item.Url}});
            if (!TakePicture(item, "", "", kChannelCategory, cut)) continue;
            set->Items.push_back(std::move(item));
        }
        cut.Say(kChannelCategory, set->Name, set->Items.size());
        Append(std::move(set));
    }
    if (setsLeftOut > 0)
        LOG_WARN(kChannelCategory, std::to_string(setsLeftOut) + " emoticon sets beyond the " +
                                       std::to_string(kMaxSets) + " a file may have are left out");
}

TFaceLoadThread::TFaceLoadThread(TFaceList& list, std::string language)
    : m_list(list), m_language(std::move(language)) {
    if (!m_list.Cancel) m_list.Cancel = std::make_shared<Net::CancelToken>();
    m_thread = std::thread([this] { Run(); });
}

TFaceLoadThread::~TFaceLoadThread() {
    Stop();
}

void TFaceLoadThread::Stop() {
    if (m_list.Cancel) m_list.Cancel->Cancel();
    if (m_thread.joinable()) m_thread.join();
}

void TFaceLoadThread::Run() {
    try {
        const std::string faceDir = m_list.ProgramDir + "face";
        if (!FileUtil::DirExists(faceDir)) FileUtil::EnsureDir(faceDir);
        const std::string server = m_list.ServerUrl + "/chatClient/emotion/";
        for (const std::string& name :
             {TFaceList::OwnSetFileName(m_language), std::string("emotion_other.xml")}) {
            const std::string path = faceDir + "/" + name;
            if (!FileUtil::FileExists(path) && !m_list.Cancel->IsCancelled())
                FetchEmoticonFile(server + name + "?t=" + TickText(), path, m_list.ServerUrl, false,
                                  m_list.Cancel, "TFaceLoadThread::Execute", TFaceList::kMaxDefinitionBytes);
            if (m_list.Cancel->IsCancelled()) break;
            if (name == "emotion_other.xml")
                m_list.LoadFaceFromFile(path);
            else
                m_list.LoadVostrelFaceFormFile(path);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFaceLoadThread::Execute catch error", e.what());
    } catch (...) {
        LOG_ERROR("TFaceLoadThread::Execute catch error", "an exception of no known type");
    }
    m_finished = true;
}

std::string GetEmotionOtherFileVersion(const std::string& programDir) {
    const std::string faceDir = programDir + "face";
    if (!FileUtil::DirExists(faceDir)) {
        FileUtil::EnsureDir(faceDir);
        return "";
    }
    const std::string path = faceDir + "/emotion_other.xml";
    if (!FileUtil::FileExists(path)) return "";
    Xml::NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR("GetEmotionOtherFileVersion::LoadFromFile", doc.LastError());
        return "";
    }
    return doc.Root().ReadAttributeString("version");
}

}  // namespace Quillmead::Vostrel
