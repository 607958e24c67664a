// The picture list a service page hands to the picture viewer. Input: the page's text.
// Oracle: text that is not valid UTF-8 is refused; a list read has at most the bound of
// pictures, each with an address, the current address is one of theirs, and the list written
// back as JSON reads back the same.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "forms/MainForm/MainFormPicList.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    PicListData list;
    std::string error;
    const bool ok = ParsePicListText(in, list, &error);
    if (!Utf16::IsValidUtf8(in)) FUZZ_CHECK(!ok, in);
    if (!ok) {
        FUZZ_CHECK(list.pictures.empty() && !error.empty(), in);
        return 0;
    }
    FUZZ_CHECK(list.pictures.size() <= kMaxPicListEntries, in);
    bool curFound = list.curUrl.empty();
    Json::Value root(Json::objectValue);
    root["CurPicIndex"] = list.curIndex;
    Json::Value& items = root["PicArrays"] = Json::Value(Json::arrayValue);
    for (const ChatPic& pic : list.pictures) {
        FUZZ_CHECK(!pic.picUrl.empty(), in);
        curFound = curFound || pic.picUrl == list.curUrl;
        Json::Value item(Json::objectValue);
        item["PicUrl"] = pic.picUrl;
        item["PicIndex"] = pic.imgId;
        item["WithDraw"] = pic.withdrawn ? "1" : "0";
        items.append(item);
    }
    FUZZ_CHECK(curFound, in);
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    const std::string again = Json::writeString(writer, root);
    PicListData back;
    FUZZ_CHECK(ParsePicListText(again, back), again);
    FUZZ_CHECK(back.pictures.size() == list.pictures.size() && back.curUrl == list.curUrl, again);
    auto b = back.pictures.begin();
    for (const ChatPic& pic : list.pictures) {
        FUZZ_CHECK(b->picUrl == pic.picUrl && b->imgId == pic.imgId && b->withdrawn == pic.withdrawn, again);
        ++b;
    }
    return 0;
}
