#include "model/FaqLoreCAnswerBase.h"

namespace Quillmead::Vostrel {

std::unique_ptr<FaqLoreCAnswerBase> FLACText::Clone() const {
    return std::make_unique<FLACText>(text);
}

std::unique_ptr<FaqLoreCAnswerBase> FLACHtml::Clone() const {
    return std::make_unique<FLACHtml>(text);
}

}  // namespace Quillmead::Vostrel
