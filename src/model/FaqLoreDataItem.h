#pragma once
// One recommended knowledge item: the question it answers, its id and its optional text and
// media answers, which it owns.

#include <memory>
#include <string>

#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreMAnswerBase.h"

namespace Quillmead::Vostrel {

class FaqLoreDataItem {
public:
    FaqLoreDataItem() = default;
    virtual ~FaqLoreDataItem() = default;
    FaqLoreDataItem(const FaqLoreDataItem& other) { *this = other; }
    // Copies state, question, id and the HTML form; the answers are cloned.
    FaqLoreDataItem& operator=(const FaqLoreDataItem& other);

    // The display text: the HTML form when the item carries one (unless only the plain form is
    // asked for), else the text answer's text, else "".
    std::string GetTitle(bool plainOnly = false) const;
    // The item as the JSON message the service takes: "msgType" and "content" by media kind.
    std::string GetMsgJson() const;

    bool useHtmlText = false;
    std::string htmlText;
    int state = 0;  // 2 once replaced by an edited copy
    std::string question;
    std::string id;
    std::unique_ptr<FaqLoreCAnswerBase> textAnswer;
    std::unique_ptr<FaqLoreMAnswerBase> mediaAnswer;
};

}  // namespace Quillmead::Vostrel
