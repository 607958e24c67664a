/*
 * Turns the custom emoticon definition into types, groups and faces, each face with a local
 * picture and ready image tags. LoadEmotionFaceFormFile walks the root's children, ReadEmotionType
 * the groups of one type, and ReadEmotionFace builds one face and gets its picture through the
 * budget. That one budget serves the whole load, while each group counts its faces in a Cut of its
 * own. The vector v is shared by all levels, so values are copied out before the next read.
 * ProgramDir, ServerUrl, Company and Cancel must be set before loading.
 */
#include "Component/Media/Emotion.h"

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "platform/net/HttpRequest.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kCategory = "TEmotion::LoadEmotionFaceFormFile";

}  // namespace

std::shared_ptr<TThemeFace> TEmotionType::GetThemeFace(const std::string& id) const {
    for (const auto& group : ThemeFaces) {
        if (group->Id == id) return group;
    }
    return nullptr;
}

// Types of the same name are not merged on loading; the first one in the file is found here.
std::shared_ptr<TEmotionType> TEmotion::GetEmotionType(const std::string& name) const {
    for (const auto& type : Types) {
        if (type->Name == name) return type;
    }
    return nullptr;
}

// The id 7 gives "7.png" for a format of "png" or ".png", and "7.bmp" for an empty one. A name
// that PlainFileName would change is given up, so a face is not stored under a name its definition
// did not spell.
std::string TEmotion::PictureFileName(const std::string& id, const std::string& fmt) {
    const std::string trimmed = StringUtil::Trim(fmt);
    std::string name;
    if (StringUtil::StartsWith(trimmed, "."))
        name = id + fmt;
    else if (trimmed.empty())
        name = id + ".bmp";
    else
        name = id + "." + fmt;
    const std::string plain = PlainFileName(name);
    return plain == name ? plain : std::string();
}

std::string TEmotion::LocalFolderFor(const std::string& typeName, const std::string& folder) const {
    const std::string faceDir = ProgramDir + "face/";
    std::string relative;
    // With type "define", the folder "up/define/acme/g1/" is cut to "define/acme/g1/" at the first
    // match. Without a match, "up/x/g1/" keeps just its last part, below the type and the company:
    // "define/<company>/g1". An empty type name would match at 0 and let the whole folder through,
    // hence the npos.
    const size_t k = typeName.empty() ? std::string::npos : folder.find(typeName);
    if (k != std::string::npos) {
        relative = PlainRelativeFolder(folder.substr(k));
    } else {
        std::string rest = folder;
        while (!rest.empty() && rest.back() == '/') rest.pop_back();
        const size_t slash = rest.rfind('/');
        const std::string last = PlainFileName(slash == std::string::npos ? rest : rest.substr(slash + 1));
        relative = PlainRelativeFolder(typeName + "/" + Company + "/" + last);
    }
    const std::string local = faceDir + relative;
    // An empty relative would make local the face/ folder itself.
    if (relative.empty() || !FileUtil::IsPathInside(faceDir, local)) return "";
    return local;
}

// Built on first use, when the public fields it copies have been filled in; changing those fields
// later does not reach it.
EmoticonBudget& TEmotion::Budget() {
    if (!m_budget) m_budget = std::make_unique<EmoticonBudget>(kLimits, ProgramDir, ServerUrl, Cancel);
    return *m_budget;
}

std::set<std::string> TEmotion::TakenFiles() const {
    return m_budget ? m_budget->Taken() : std::set<std::string>();
}

// A cancelled load also returns false; Types then holds the types finished before, and the one
// being read is dropped with its groups.
bool TEmotion::LoadEmotionFaceFormFile(const std::string& path) {
    if (!FileUtil::FileExists(path)) return true;
    // One over its bound is not read; it goes, and with it what it named.
    if (!Budget().DefinitionReadable(path, kCategory)) return true;
    Xml::NativeXml doc;
    if (!doc.LoadFromFile(path)) {
        LOG_ERROR(kCategory, "the custom emoticon file cannot be read: " + path + ": " + doc.LastError());
        return false;
    }
    std::vector<std::string> v;
    for (const Xml::XmlNode& child : doc.Root().Elements()) {
        if (Cancel && Cancel->IsCancelled()) return false;
        const std::string kind = StringUtil::LowerCase(child.Name());
        if (kind == "timestamp") {
            Timestamp = child.Value();
            continue;
        }
        if (kind != "emotiontype") continue;
        if (!ReadEmotionType(child, v)) return false;
    }
    // Said after the last type, because groups count across the file: with a limit of 32, types of
    // 20 and 15 groups leave out 3.
    Budget().SayGroupsLeftOut(kCategory);
    return true;
}

bool TEmotion::ReadEmotionType(const Xml::XmlNode& child, std::vector<std::string>& v) {
    auto type = std::make_shared<TEmotionType>();
    type->Name = child.ReadAttributeString("name");
    if (type->Name.empty()) type->Name = "define";
    const std::vector<Xml::XmlNode> groups = child.Elements();
    if (groups.empty()) return true;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Asked before the attributes are read, so broken groups use up the limit too. The loop
        // goes on past the limit to have the rest counted for the Warn line.
        if (!Budget().NextGroup()) continue;
        if (!ReadRequiredAttributes(groups[i], {"id", "name", "folder"}, v, kCategory)) continue;
        auto group = std::make_shared<TThemeFace>();
        // Skipped groups still advance i, so a third group without an id is "2" whatever became of
        // the first two.
        group->Id = v[0].empty() ? std::to_string(i) : v[0];
        group->Index = static_cast<int>(i);
        group->Name = v[1];
        group->Folder = v[2];
        group->LocalFolder = LocalFolderFor(type->Name, group->Folder);
        if (group->LocalFolder.empty() || !IsEmoticonFolder(ProgramDir, group->LocalFolder)) {
            LOG_ERROR(kCategory,
                      "a group whose folder leaves the emoticon folders is skipped: " + group->Folder);
            continue;
        }
        if (!FileUtil::DirExists(group->LocalFolder)) FileUtil::EnsureDir(group->LocalFolder);
        const std::vector<Xml::XmlNode> faces = groups[i].Elements();
        if (faces.empty()) continue;
        EmoticonBudget::Cut cut;
        for (const Xml::XmlNode& face : faces) {
            if (Cancel && Cancel->IsCancelled()) return false;
            if (!Budget().NextFace(cut)) continue;
            if (auto item = ReadEmotionFace(face, *group, v, cut)) group->Items.push_back(std::move(item));
        }
        // This has to come before the move below, which leaves group null. A group whose faces
        // were all skipped is still added, with no Items.
        Budget().Say(cut, kCategory, group->Name, group->Items.size());
        type->ThemeFaces.push_back(std::move(group));
    }
    Types.push_back(std::move(type));
    return true;
}

std::shared_ptr<TThemeFace::TThemeFaceItem> TEmotion::ReadEmotionFace(const Xml::XmlNode& face,
                                                                      const TThemeFace& group,
                                                                      std::vector<std::string>& v,
                                                                      EmoticonBudget::Cut& cut) {
    if (!ReadRequiredAttributes(face, {"id", "name", "title", "fmt", "pic"}, v, kCategory)) return nullptr;
    auto item = std::make_shared<TThemeFace::TThemeFaceItem>();
    item->Id = v[0];
    item->Name = v[1];
    item->Title = v[2];
    item->Fmt = v[3];
    item->Pic = v[4];
    const std::string file = PictureFileName(item->Id, item->Fmt);
    if (file.empty() || !IsEmoticonPictureName(file)) {
        LOG_ERROR(kCategory,
                  "an emoticon whose id and format make no plain picture file name is skipped: " + item->Id);
        return nullptr;
    }
    item->LocalPath = group.LocalFolder + file;
    // Without "http", a Folder of "up/g1/" and a Pic of "7.png" give ServerUrl + "/up/g1/7.png",
    // so Folder has to bring its own closing slash.
    if (item->Pic.find("http") != std::string::npos)
        item->Url = DecodeHelper::DecodeXML(item->Pic) + "?t=" + TickText();
    else
        item->Url = ServerUrl + "/" + group.Folder + item->Pic + "?t=" + TickText();
    const EmoticonBudget::Take take = Budget().TakeFile(item->LocalPath, item->Url, kCategory, cut);
    if (take == EmoticonBudget::Take::LeftOut) return nullptr;
    if (take == EmoticonBudget::Take::Kept) {
        item->LocalImgTag = MakeImgTag({{"border", "0"}, {"src", item->LocalPath}});
    } else {
        item->LocalImgTag = MakeImgTag({{"border", "0"}, {"src", item->Url}});
        LOG_ERROR(kCategory, "下载表情失败:" + LogSecrets::Mask(item->Url));
    }
    item->UrlImgTag = MakeImgTag({{"border", "0"}, {"src", item->Url}});
    if (GetFileByteSize(item->LocalPath) <= 0) {
        LOG_ERROR(kCategory, StringUtil::Format("The size of file (%s) is 0, this file will be give up !",
                                                item->LocalPath.c_str()));
        return nullptr;
    }
    // The picture may have been on disk already, so its content is tested here as well as on
    // download.
    if (!IsEmoticonPictureFile(item->LocalPath)) {
        LOG_ERROR(kCategory, "LoadImage Error! no picture: " + item->LocalPath);
        return nullptr;
    }
    FixImageFileExtension(item->LocalPath);
    // FixImageFileExtension may have pointed LocalPath at a copy under another extension. Counting
    // it as taken keeps the sweep from removing it. LocalImgTag was built earlier and keeps the
    // first path.
    Budget().TakeCopy(item->LocalPath);
    if (GetImageFileExt(item->LocalPath).empty()) {
        LOG_ERROR(kCategory, "LoadImage Error! " + item->LocalPath);
        return nullptr;
    }
    return item;
}

}  // namespace Quillmead::Vostrel
