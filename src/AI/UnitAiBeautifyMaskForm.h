#pragma once
// The mask over the chat input while an AI polishing request runs ("内容生成中...").
// Not built yet: it draws the placeholder; the animation operations log once and do nothing.

#include "ui/PlaceholderPane.h"

class TAiBeautifyMaskForm : public TPlaceholderPane {
public:
    explicit TAiBeautifyMaskForm(QWidget* owner);
    ~TAiBeautifyMaskForm() override;

    void StartAnimation();
    void StopAnimation();
};
