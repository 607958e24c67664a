/*
 * Turns the JSON a page hands over into picture records for the viewer. The text passes a size
 * limit, the parser and the shape checks in turn; then each item is filtered by its address and
 * copied into a result built aside. The caller's structure is filled only at the very end, so a
 * refusal leaves it empty and not half filled.
 */
#include "forms/MainForm/MainFormPicList.h"

#include <json/value.h>

#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"

namespace Quillmead::Vostrel {

namespace {

const Json::Value* Member(const Json::Value& object, std::string_view name) {
    // JsonCpp's find raises an error on arrays and plain values, so the root and each item are
    // checked with isObject before they get here. An absent name gives null.
    return object.find(name.data(), name.data() + name.size());
}

// A member the pages write as text; numbers and booleans read as their text, anything else "".
std::string PicListText(const Json::Value& object, std::string_view name) {
    const Json::Value* v = Member(object, name);
    if (!v) return {};
    switch (v->type()) {
        case Json::stringValue:
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
        case Json::booleanValue:
            return v->asString();
        default:
            return {};
    }
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool ParsePicListText(std::string_view json, PicListData& out, std::string* error) {
    out = PicListData{};
    if (json.size() > kMaxPicListBytes) return Fail(error, "text too long");
    Json::Value root;
    std::string reason;
    if (!PageJson::Parse(json, &root, &reason)) return Fail(error, "not JSON: " + reason);
    if (!root.isObject()) return Fail(error, "not an object");
    const Json::Value* items = Member(root, "PicArrays");
    if (!items || !items->isArray()) return Fail(error, "no picture array");
    if (items->size() > kMaxPicListEntries)
        return Fail(error, "too many pictures: " + std::to_string(items->size()));

    PicListData data;
    data.curIndex = PicListText(root, "CurPicIndex");
    data.showSize = PicListText(root, "ShowSize");
    for (const Json::Value& item : *items) {
        if (!item.isObject()) continue;
        const std::string url =
            HtmlSanitizer::PageAddress(PicListText(item, "PicUrl"), HtmlSanitizer::AddressUse::Picture);
        if (url.empty()) continue;
        const std::string index = PicListText(item, "PicIndex");
        const std::string withdraw = PicListText(item, "WithDraw");
        // Numbers read as text, so a CurPicIndex of 3 matches a PicIndex of "3". This stands after
        // the address check: a refused picture cannot become the current one.
        if (index == data.curIndex) data.curUrl = url;
        ChatPic pic;
        pic.picUrl = url;
        pic.imgId = index;
        pic.senderText = PicListText(item, "Sender") + "," + PicListText(item, "Sendtime");
        // Both 0 and "0" read as "0" and leave the picture in place; 1 marks it withdrawn.
        pic.withdrawn = !withdraw.empty() && withdraw != "0";
        data.pictures.push_back(std::move(pic));
    }
    out = std::move(data);
    return true;
}

}  // namespace Quillmead::Vostrel
