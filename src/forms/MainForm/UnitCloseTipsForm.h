#pragma once
// The question before the main window closes: minimise (the program keeps running) or exit, and
// whether to ask again. Its answer is stored in [General] IsEixtMinApp and IsDontTip; the title
// bar goes on only when it returns 6 (confirmed).

#include "ui/UnitModalFormEx.h"

class QCheckBox;
class QRadioButton;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TShadowForm;

namespace Quillmead::Vostrel {
class AgentSends;
}  // namespace Quillmead::Vostrel

class TCloseTipsForm : public TModalFormEx {
    Q_OBJECT
public:
    // The result of a confirmed question.
    static constexpr int kConfirmed = 6;

    // hasTray: a closed window goes to the tray icon; without one it is minimised, and the
    // first choice says so.
    TCloseTipsForm(QWidget* owner, Quillmead::Vostrel::AgentSends* agent, bool hasTray);
    ~TCloseTipsForm() override;

    void FormShow();
    void PopupBottomFrame1ButtonConfirmClick();

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QRadioButton* rbMin = nullptr;
    QRadioButton* rbExit = nullptr;
    QCheckBox* chkTips = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Quillmead::Vostrel::AgentSends* m_agent;
    TShadowForm* m_shadow = nullptr;
};
