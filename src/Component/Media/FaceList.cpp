/*
 * Loads the own emoticon set and the channel sets on a worker thread and hands out finished sets
 * by name. TFaceLoadThread fetches each definition file that is missing and passes it to its
 * loader, which builds a set item by item and publishes it through Append once it is whole. m_lock
 * guards the list of sets, so readers may ask while loading goes on. The budget is outside that
 * lock, so TakenFiles is for after the load. ProgramDir and ServerUrl must be set before the
 * thread starts.
 */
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
// Goes into the tags with a local path: the page scrolls to its end once the picture is loaded, as
// the picture may have made it longer.
constexpr const char* kScrollOnLoad = "onload='window.scrollTo(0,document.body.scrollHeight);'";

// An unknown name falls back to the own set, so GetFace returns null just when the own set is not
// loaded or a known channel has no set.
std::string MappedSetName(const std::string& name) {
    if (name == "weCom") return "wechat";
    if (name == "wechat_other" || IsBcpChatFaceSet(name) || IsImChannelType(name)) return name;
    return "vostrel";
}

}  // namespace

// The code must match exactly: "zh_CN" or "EN" gets the general file.
std::string TFaceList::OwnSetFileName(const std::string& language) {
    if (language == "zh") return "emotion_2019_0.xml";
    if (language == "zh_TW") return "emotion_2019_1.xml";
    if (language == "en") return "emotion_2019_2.xml";
    return "emotion_2019.xml";
}

// Both definition files draw on this one budget, so bytes taken by the own set, which is loaded
// first, are no longer there for the channel sets. Cancel is copied here and must be set by then;
// the TFaceLoadThread constructor sees to that.
EmoticonBudget& TFaceList::Budget() {
    if (!m_budget) m_budget = std::make_unique<EmoticonBudget>(kLimits, ProgramDir, ServerUrl, Cancel);
    return *m_budget;
}

std::set<std::string> TFaceList::TakenFiles() const {
    return m_budget ? m_budget->Taken() : std::set<std::string>();
}

bool TFaceList::TakePicture(TFace::TFaceItem& item, const std::string& twinPath, const std::string& twinUrl,
                            const char* category, EmoticonBudget::Cut& cut) {
    // A picture that did not come is kept without a picture, as one of zero bytes.
    if (Budget().TakeFile(item.LocalPath, item.Url + "?t=" + TickText(), category, cut) ==
        EmoticonBudget::Take::LeftOut)
        return false;
    // The twin has to be on disk before LoadItemPicture runs, which looks for it there. Its own
    // Cut keeps a twin left out from being reported as a missing face of the set.
    if (!twinPath.empty()) {
        EmoticonBudget::Cut twinCut;  // without its twin the GIF is drawn itself
        Budget().TakeFile(twinPath, twinUrl + "?t=" + TickText(), category, twinCut);
    }
    LoadItemPicture(item, category);
    return true;
}

// The lock covers the list and not the sets in it. From here on readers share the set, so it must
// not be changed any more.
void TFaceList::Append(std::shared_ptr<TFace> face) {
    std::lock_guard<std::mutex> g(m_lock);
    m_sets.push_back(std::move(face));
}

// The caller gets a copy of the list and can walk it without the lock; sets appended later are not
// in it.
std::vector<TFacePtr> TFaceList::Sets() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_sets;
}

// "weCom" becomes "wechat" and then "WECHAT", so it finds a set that the file names "WeChat". Of
// two sets with one name, the first loaded is returned.
TFacePtr TFaceList::GetFace(const std::string& name) const {
    const std::string wanted = StringUtil::UpperCase(MappedSetName(name));
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& set : m_sets) {
        if (StringUtil::UpperCase(set->Name) == wanted) return set;
    }
    return nullptr;
}

// An early return leaves the item without an ImagePath, and TakePicture still keeps it in its set.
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
    FixImageFileExtension(item.LocalPath);
    // LocalPath may have changed in the line before, so the copy can be counted only now, and the
    // GIF test below sees the corrected name.
    Budget().TakeCopy(item.LocalPath);
    item.ImagePath = item.LocalPath;
    if (StringUtil::LowerCase(FileNameExtension(item.LocalPath)) == ".gif") {
        // With a valid "smile.png" beside "smile.gif", ImagePath becomes the PNG, while LocalPath
        // stays with the GIF.
        const std::string twin = ReplaceFileExtension(item.LocalPath, ".png");
        if (!twin.empty() && IsEmoticonPictureFile(twin)) item.ImagePath = twin;
    }
    item.HasImage = !GetImageFileExt(item.ImagePath).empty();
    if (!item.HasImage) LOG_ERROR(category, "LoadImage Error! " + item.ImagePath);
}

void TFaceList::LoadVostrelFaceFormFile(const std::string& path) {
    if (!Budget().DefinitionReadable(path, kOwnSetCategory)) return;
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
    EmoticonBudget::Cut cut;
    for (const Xml::XmlNode& node : doc.Root().Elements()) {
        // Leaving here drops the unfinished set, as it has not been appended yet.
        if (Budget().Stopped()) return;
        // An element without "name" is no face and does not count; one that lacks "title" has been
        // counted by the time it is skipped.
        if (!node.HasAttribute("name")) continue;
        if (!Budget().NextFace(cut)) continue;
        if (!ReadRequiredAttributes(node, {"title"}, values, kOwnSetCategory)) continue;
        TFace::TFaceItem item;
        item.Code = values[0];
        std::string fileName;
        // If there are several "normal" children the last one counts; with none, fileName stays
        // empty and the face is skipped below.
        for (const Xml::XmlNode& child : node.Elements()) {
            if (child.Name() == "normal") fileName = child.Value();
        }
        const std::string plain = PlainFileName(fileName);
        if (plain.empty() || !IsEmoticonPictureName(plain)) {
            LOG_ERROR(kOwnSetCategory, "an emoticon without a usable picture name is skipped: " + fileName);
            continue;
        }
        // Path and address are both built from the plain name, so the file on disk and the one on
        // the server are called the same.
        item.LocalPath = folder + plain;
        item.Url = base + plain;
        item.LocalImgTag = MakeImgTag(
            {{"border", "0"}, {"width", "48"}, {"height", "48"}, {"src", item.LocalPath}}, kScrollOnLoad);
        item.UrlImgTag = MakeImgTag({{"border", "0"}, {"width", "48"}, {"height", "48"}, {"src", item.Url}});
        // A GIF's twin is fetched with it; one already in place stays as it is.
        const bool gif = StringUtil::LowerCase(FileNameExtension(plain)) == ".gif";
        // Must be asked before TakePicture, which puts the GIF in place and would turn the answer
        // to false.
        const bool fetchTwin = gif && !FileUtil::FileExists(item.LocalPath);
        const std::string twin = fetchTwin ? ReplaceFileExtension(item.LocalPath, ".png") : std::string();
        const std::string twinUrl = fetchTwin ? base + ReplaceFileExtension(plain, ".png") : std::string();
        if (!TakePicture(item, twin, twinUrl, kOwnSetCategory, cut)) continue;
        set->Items.push_back(std::move(item));
    }
    // Say needs the set's name and size, so it comes before the move. The set is appended even
    // when no face was kept.
    Budget().Say(cut, kOwnSetCategory, set->Name, set->Items.size());
    Append(std::move(set));
}

void TFaceList::LoadFaceFromFile(const std::string& path) {
    if (!Budget().DefinitionReadable(path, kChannelCategory)) return;
    Xml::NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kChannelCategory,
                  "the emoticon file cannot be read, no channel sets: " + path + ": " + doc.LastError());
        return;
    }
    std::vector<std::string> values;
    for (const Xml::XmlNode& setNode : doc.Root().Elements()) {
        if (Budget().Stopped()) return;
        if (!setNode.HasAttribute("name")) continue;
        if (!Budget().NextGroup()) continue;
        if (!ReadRequiredAttributes(setNode, {"name", "folder"}, values, kChannelCategory)) continue;
        // The name becomes the folder "face/<name>/". One that is not plain is refused and not
        // shortened, since the shortened name could be another set's folder.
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
        // Nothing is put between the parts: a folder of "/x/wechat/" and the file "1.png" give
        // ServerUrl + "/x/wechat/1.png", so the definition brings both slashes.
        const std::string base = ServerUrl + set->ServerFolder;
        if (!IsEmoticonFolder(ProgramDir, local)) {
            LOG_ERROR(kChannelCategory,
                      "a set named as one of the program's own folders is skipped: " + name);
            continue;
        }
        if (!FileUtil::DirExists(local)) FileUtil::EnsureDir(local);
        EmoticonBudget::Cut cut;
        for (const Xml::XmlNode& node : setNode.Elements()) {
            // Stopping inside a set drops that set; those appended before it stay in the list.
            if (Budget().Stopped()) return;
            if (!Budget().NextFace(cut)) continue;
            // This overwrites values, which held the set's name and folder; both were copied out
            // above.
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
            // No twin is fetched for channel sets, though LoadItemPicture still uses a PNG of the
            // same name that lies beside a GIF.
            if (!TakePicture(item, "", "", kChannelCategory, cut)) continue;
            set->Items.push_back(std::move(item));
        }
        Budget().Say(cut, kChannelCategory, set->Name, set->Items.size());
        Append(std::move(set));
    }
    Budget().SayGroupsLeftOut(kChannelCategory);
}

// The list is held by reference and must outlive this object. The thread starts in the body, when
// the members Run reads are initialised and Cancel exists.
TFaceLoadThread::TFaceLoadThread(TFaceList& list, std::string language, std::function<void()> complete)
    : m_list(list), m_language(std::move(language)), m_complete(std::move(complete)) {
    if (!m_list.Cancel) m_list.Cancel = std::make_shared<Net::CancelToken>();
    m_thread = std::thread([this] { Run(); });
}

TFaceLoadThread::~TFaceLoadThread() {
    Stop();
}

// Cancelling first keeps join from waiting for the whole load. A second call finds nothing to
// join. It must not be called from the completion callback, which runs on the worker, as the
// thread would then join itself.
void TFaceLoadThread::Stop() {
    if (m_list.Cancel) m_list.Cancel->Cancel();
    if (m_thread.joinable()) m_thread.join();
}

void TFaceLoadThread::Run() {
    // An exception leaving a thread's function ends the program through std::terminate, so both
    // handlers log it, and m_finished is still set afterwards.
    try {
        const std::string faceDir = m_list.ProgramDir + "face";
        if (!FileUtil::DirExists(faceDir)) FileUtil::EnsureDir(faceDir);
        const std::string server = m_list.ServerUrl + "/chatClient/emotion/";
        for (const std::string& name :
             {TFaceList::OwnSetFileName(m_language), std::string("emotion_other.xml")}) {
            const std::string path = faceDir + "/" + name;
            // A definition already on disk is used as it is, so a newer one arrives only after the
            // file is gone. The result is not needed: the loader asks DefinitionReadable whether
            // there is a file.
            if (!FileUtil::FileExists(path) && !m_list.Cancel->IsCancelled())
                FetchEmoticonFile(server + name + "?t=" + TickText(), path, m_list.ServerUrl, false,
                                  m_list.Cancel, "TFaceLoadThread::Execute",
                                  TFaceList::kLimits.definitionBytes);
            if (m_list.Cancel->IsCancelled()) break;
            if (name == "emotion_other.xml")
                m_list.LoadFaceFromFile(path);
            else
                m_list.LoadVostrelFaceFormFile(path);
        }
        // Called on the worker thread, and also when a loader gave up on its file, so the callback
        // cannot take it that both kinds of sets are there.
        if (m_complete && !m_list.Cancel->IsCancelled()) m_complete();
    } catch (const std::exception& e) {
        LOG_ERROR("TFaceLoadThread::Execute catch error", e.what());
    } catch (...) {
        LOG_ERROR("TFaceLoadThread::Execute catch error", "an exception of no known type");
    }
    m_finished = true;
}

// An empty result stands for a missing folder, a missing file or an unreadable one alike. The file
// is parsed here on its own, without a TFaceList.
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
