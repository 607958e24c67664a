#pragma once
// The text answer of a knowledge item: plain text (FLACText, type 0) or rich text (FLACHtml,
// type 1).

#include <memory>
#include <string>

namespace Quillmead::Vostrel {

class FaqLoreCAnswerBase {
public:
    explicit FaqLoreCAnswerBase(int kind) : type(kind) {}
    virtual ~FaqLoreCAnswerBase() = default;
    virtual std::unique_ptr<FaqLoreCAnswerBase> Clone() const = 0;
    virtual std::string GetTypeName() const { return "text"; }
    // The members (without braces) of the answer as a JSON object; "" in the base.
    virtual std::string GetContentJson() const { return {}; }

    int type;
    std::string text;
};

class FLACText : public FaqLoreCAnswerBase {
public:
    explicit FLACText(std::string value = "") : FaqLoreCAnswerBase(0) { text = std::move(value); }
    std::unique_ptr<FaqLoreCAnswerBase> Clone() const override;
    std::string GetContentJson() const override;  // "title" : text
};

class FLACHtml : public FaqLoreCAnswerBase {
public:
    explicit FLACHtml(std::string value = "") : FaqLoreCAnswerBase(1) { text = std::move(value); }
    std::unique_ptr<FaqLoreCAnswerBase> Clone() const override;
    std::string GetContentJson() const override;
};

}  // namespace Quillmead::Vostrel
