#pragma once
// The media answer of a knowledge item, by type: 0 voice, 1 video, 2 p4 card, 3 articles
// (image-text), 4 picture.

#include <memory>
#include <string>
#include <vector>

#include "model/MsgTextImage.h"

namespace Quillmead::Vostrel {

class FaqLoreMAnswerBase {
public:
    explicit FaqLoreMAnswerBase(int kind) : type(kind) {}
    virtual ~FaqLoreMAnswerBase() = default;
    virtual std::unique_ptr<FaqLoreMAnswerBase> Clone() const = 0;
    virtual std::string GetTypeName() const = 0;

    const int type;
};

class FLAMVoice : public FaqLoreMAnswerBase {
public:
    FLAMVoice() : FaqLoreMAnswerBase(0) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "audio"; }

    std::string url;
    int duration = 0;  // as the service delivered it; -1 when it sent none
};

class FLAMVideo : public FaqLoreMAnswerBase {
public:
    FLAMVideo() : FaqLoreMAnswerBase(1) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "video"; }

    std::string url;
};

class FLAMP4 : public FaqLoreMAnswerBase {
public:
    FLAMP4() : FaqLoreMAnswerBase(2) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "p4"; }

    std::string url;
};

class FLAMImageText : public FaqLoreMAnswerBase {
public:
    FLAMImageText() : FaqLoreMAnswerBase(3) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "news"; }

    std::vector<STR_IMAGE_ATTRIBUTE> articles;  // delivery order
};

class FLABMImage : public FaqLoreMAnswerBase {
public:
    FLABMImage() : FaqLoreMAnswerBase(4) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "text"; }

    std::string url;
    int width = 0;  // 0: not set
    int height = 0;
};

}  // namespace Quillmead::Vostrel
