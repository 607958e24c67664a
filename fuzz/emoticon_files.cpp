// The emoticon definition files: the own set, the channel sets (face/emotion_other.xml) and the
// company's custom emoticons (face/emotion_define.xml). Input: a byte choosing the file, then its
// text. Downloads fail at once; the pictures the seeds name are in place, some of them pages or
// scripts under a picture's name. Oracle: every folder and picture stays inside face/, nothing is
// written outside it, every file there is a picture by name (or a definition file), every
// emoticon kept is a picture by name and its drawn picture by content, and the picture markup is
// a well-formed tag that runs nothing; no file gives more sets, nor a set more faces, than the
// bounds. The whole input also goes through the picture content test, which must agree with the
// format detection.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/Emotion.h"
#include "Component/Media/FaceList.h"
#include "Component/Media/ImageFormat.h"
#include "FuzzSupport.h"
#include "platform/net/HttpRequestFactory.h"

using namespace Quillmead::Vostrel;
namespace fs = std::filesystem;

namespace {

std::string g_root;     // scratch folder: program/ and a neighbour/ that must stay empty
std::string g_program;  // ends in "/"
std::string g_face;

void Picture(const std::string& relative, std::string_view bytes) {
    const fs::path path = g_face + relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fuzzing::WriteFile(path.string(), bytes);
}

void Fixtures() {
    std::error_code ec;
    fs::remove_all(g_root, ec);
    fs::create_directories(g_root + "neighbour", ec);
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), gif = "GIF89a\1\0\1\0\x80\0\0\0";
    const std::string jpg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\1", 12);
    Picture("Vostrel/smile.gif", gif);
    Picture("Vostrel/smile.png", png);
    Picture("Vostrel/plain.png", png);
    Picture("wechat/w1.png", jpg);
    Picture("qq/empty.png", "");
    Picture("define/g1/1.png", png);
    Picture("define/8001/g2/2.gif", gif);
    // Pages and scripts under pictures' names.
    Picture("Vostrel/page.png", "<html><script>alert(1)</script></html>");
    Picture("wechat/run.png", "#!/bin/sh\nrm -rf ~\n");
    Picture("define/g1/3.gif", "BM<html><script>alert(1)</script>");
}

void PictureName(const std::string& path) {
    FUZZ_CHECK(IsEmoticonPictureName(path), "no picture name: " + path);
}

// Told apart from the loaders' own test: a picture format, and none of the fixtures' pages and
// scripts.
void PictureContent(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const std::string type = GetImageTypeByHeader(head);
    const bool format = type == "png" || type == "gif" || type == "jpg" || type == "bmp" || type == "webp";
    FUZZ_CHECK(format && head.find("<html") == std::string::npos && head.find("#!") == std::string::npos,
               what + ": " + path);
}

// Lexically: the scratch folder holds no links, and a name too long for the file system (which
// the loaders may well build) cannot be resolved on disk.
void Inside(const std::string& path, const std::string& what) {
    const fs::path rel =
        fs::path(path).lexically_normal().lexically_relative(fs::path(g_face).lexically_normal());
    bool inside = !rel.empty() && *rel.begin() != "..";
    for (const auto& part : rel) inside = inside && part != "..";
    FUZZ_CHECK(inside, what + ": " + path);
}

void Markup(std::string tag) {
    tag = StringUtil::ReplaceAll(tag, " onload='window.scrollTo(0,document.body.scrollHeight);'", "");
    const std::string finding = fuzzing::UnsafeMarkup(tag, false);
    FUZZ_CHECK(finding.empty(), finding + " in: " + tag);
}

// Nothing may appear outside face/: the scratch root holds program/ and the empty neighbour/,
// the program folder only face/.
void NothingOutside() {
    for (const auto& e : fs::directory_iterator(g_root))
        FUZZ_CHECK(e.path().filename() == "program" || e.path().filename() == "neighbour", e.path().string());
    FUZZ_CHECK(fs::is_empty(g_root + "neighbour"), g_root);
    for (const auto& e : fs::directory_iterator(g_program))
        FUZZ_CHECK(e.path().filename() == "face", e.path().string());
    for (const auto& e : fs::recursive_directory_iterator(g_face)) {
        Inside(e.path().string(), "file");
        if (!e.is_regular_file()) continue;
        const bool definition =
            e.path().parent_path() == fs::path(g_face).parent_path() && e.path().extension() == ".xml";
        // The program's own list of the folders it put pictures in, which the next sweep reads.
        const bool folderList = e.path().parent_path() == fs::path(g_face).parent_path() &&
                                e.path().filename() == ".emoticon-folders";
        if (!definition && !folderList) PictureName(e.path().string());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    Quillmead::Net::HttpRequestFactory::CancelAllRequests();
    g_root = fuzzing::ScratchDir("emoticons");
    g_program = g_root + "program/";
    g_face = g_program + "face/";
    FileUtil::SetProgramDirOverride(g_program);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    if (IsEmoticonPictureContent(whole)) {
        const std::string type = GetImageTypeByHeader(whole);
        FUZZ_CHECK(type == "png" || type == "gif" || type == "jpg" || type == "bmp" || type == "webp",
                   "a picture of type \"" + type + "\"");
    }
    Fixtures();
    const int kind = data[0] % 4;
    static const char* const kFiles[] = {"emotion_2019_2.xml", "emotion_other.xml", "emotion_define.xml",
                                         "emotion_other.xml"};
    const std::string path = g_face + kFiles[kind];
    fuzzing::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    if (kind == 0 || kind == 1) {
        TFaceList list;
        list.ProgramDir = g_program;
        list.ServerUrl = "https://fast.example";
        if (kind == 0)
            list.LoadVostrelFaceFormFile(path);
        else
            list.LoadFaceFromFile(path);
        FUZZ_CHECK(list.Sets().size() <= TFaceList::kMaxSets, "sets beyond the bound");
        for (const TFacePtr& set : list.Sets()) {
            FUZZ_CHECK(set->Items.size() <= TFaceList::kMaxFacesPerSet, "faces beyond the bound");
            FUZZ_CHECK(StringUtil::StartsWith(set->Folder, "face/") && StringUtil::EndsWith(set->Folder, "/"),
                       set->Folder);
            Inside(g_program + set->Folder, "set folder");
            for (const TFace::TFaceItem& item : set->Items) {
                Inside(item.LocalPath, "picture");
                PictureName(item.LocalPath);
                if (item.HasImage) PictureContent(item.ImagePath, "drawn no picture");
                FUZZ_CHECK(
                    fs::path(item.LocalPath).parent_path() == fs::path(g_program + set->Folder).parent_path(),
                    item.LocalPath);
                if (!item.ImagePath.empty()) Inside(item.ImagePath, "drawn picture");
                Markup(item.LocalImgTag);
                Markup(item.UrlImgTag);
            }
        }
    } else if (kind == 2) {
        TEmotion emotion;
        emotion.ProgramDir = g_program;
        emotion.ServerUrl = "https://fast.example";
        emotion.Company = "8001";
        (void)emotion.LoadEmotionFaceFormFile(path);
        for (const auto& type : emotion.Types) {
            FUZZ_CHECK(!type->Name.empty(), "type");
            for (const auto& group : type->ThemeFaces) {
                FUZZ_CHECK(StringUtil::EndsWith(group->LocalFolder, "/"), group->LocalFolder);
                Inside(group->LocalFolder, "group folder");
                for (const auto& item : group->Items) {
                    Inside(item->LocalPath, "picture");
                    PictureName(item->LocalPath);
                    PictureContent(item->LocalPath, "kept no picture");
                    FUZZ_CHECK(StringUtil::StartsWith(item->LocalPath, group->LocalFolder), item->LocalPath);
                    Markup(item->LocalImgTag);
                    Markup(item->UrlImgTag);
                }
            }
        }
    } else {
        (void)GetEmotionOtherFileVersion(g_program);
    }
    NothingOutside();
    return 0;
}
