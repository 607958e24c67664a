#include "model/FaqLoreMAnswerBase.h"

namespace Quillmead::Vostrel {

std::unique_ptr<FaqLoreMAnswerBase> FLAMVoice::Clone() const {
    return std::make_unique<FLAMVoice>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMVideo::Clone() const {
    return std::make_unique<FLAMVideo>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMP4::Clone() const {
    return std::make_unique<FLAMP4>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMImageText::Clone() const {
    return std::make_unique<FLAMImageText>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLABMImage::Clone() const {
    return std::make_unique<FLABMImage>(*this);
}

}  // namespace Quillmead::Vostrel
