/*
 * Clones text answers from their text alone and renders both kinds the same way, as one JSON
 * member "title" holding the text, without the braces.
 */
#include "model/FaqLoreCAnswerBase.h"

#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

std::unique_ptr<FaqLoreCAnswerBase> FLACText::Clone() const {
    // The constructor sets type itself.
    return std::make_unique<FLACText>(text);
}

std::unique_ptr<FaqLoreCAnswerBase> FLACHtml::Clone() const {
    return std::make_unique<FLACHtml>(text);
}

namespace {
std::string TitleMembers(const std::string& text) {
    CreatJson json;
    json.AddMember("title", text);
    return json.GetMembersText();
}
}  // namespace

std::string FLACText::GetContentJson() const {
    return TitleMembers(text);
}

std::string FLACHtml::GetContentJson() const {
    return TitleMembers(text);
}

}  // namespace Quillmead::Vostrel
