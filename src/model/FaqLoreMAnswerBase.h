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
    // The members (without braces) of the answer as a JSON object; "" in the base.
    virtual std::string GetContentJson() const { return {}; }

    const int type;
};

class FLAMVoice : public FaqLoreMAnswerBase {
public:
    FLAMVoice() : FaqLoreMAnswerBase(0) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "audio"; }
    std::string GetContentJson() const override;  // "duration", "url"

    std::string url;
    int duration = 0;  // as the service delivered it; -1 when it sent none
};

class FLAMVideo : public FaqLoreMAnswerBase {
public:
    FLAMVideo() : FaqLoreMAnswerBase(1) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "video"; }
    std::string GetContentJson() const override;  // "url"

    std::string url;
};

class FLAMP4 : public FaqLoreMAnswerBase {
public:
    FLAMP4() : FaqLoreMAnswerBase(2) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "p4"; }
    std::string GetContentJson() const override;  // "url"

    std::string url;
};

class FLAMImageText : public FaqLoreMAnswerBase {
public:
    FLAMImageText() : FaqLoreMAnswerBase(3) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "news"; }
    std::string GetContentJson() const override;  // the articles array

    std::vector<STR_IMAGE_ATTRIBUTE> articles;  // delivery order
};

class FLABMImage : public FaqLoreMAnswerBase {
public:
    FLABMImage() : FaqLoreMAnswerBase(4) {}
    std::unique_ptr<FaqLoreMAnswerBase> Clone() const override;
    std::string GetTypeName() const override { return "text"; }
    std::string GetContentJson() const override;  // the picture tag

    std::string url;
    int width = 0;  // 0: not set
    int height = 0;
};

// The articles as a JSON array of complete objects; "[]" without articles.
std::string FaqLoreArticlesJson(const std::vector<STR_IMAGE_ATTRIBUTE>& articles);
// "<img src='url' actualsize='w,h' data-src='url'/>", the size empty unless both are set.
std::string FaqLorePictureTag(const FLABMImage& image);

}  // namespace Quillmead::Vostrel
