#include "model/FaqLoreDataItem.h"

namespace Quillmead::Vostrel {

FaqLoreDataItem& FaqLoreDataItem::operator=(const FaqLoreDataItem& other) {
    if (this == &other) return *this;
    state = other.state;
    question = other.question;
    id = other.id;
    useHtmlText = other.useHtmlText;
    htmlText = other.htmlText;
    textAnswer = other.textAnswer ? other.textAnswer->Clone() : nullptr;
    mediaAnswer = other.mediaAnswer ? other.mediaAnswer->Clone() : nullptr;
    return *this;
}

}  // namespace Quillmead::Vostrel
