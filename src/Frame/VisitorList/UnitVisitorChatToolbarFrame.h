#pragma once
// The chat toolbar above the visitor list: search box, chat actions, evaluation windows.
// Not built yet: each operation logs once and does nothing.

#include <string>

#include "ui/PlaceholderPane.h"

class QAction;

class TVisitorChatToolbarFrame : public TPlaceholderPane {
public:
    explicit TVisitorChatToolbarFrame(QWidget* owner = nullptr);
    ~TVisitorChatToolbarFrame() override;

    void ShowChatEvaluateForm();
    void StartChatManageButtonTimer();
    void UpdatePopupMenuButton(bool hide);
    void UseCompactLayout();
    void ResetSearchEditText(bool force);
    void StopTimers();
    void CreateEvaluateForms();
    void RefreshEvaluateSubjects();
    void FreeEvaluateForm();
    void FreeSecondEvaluateForm();
    // "MAX" or "MIN": the main window was maximised or restored.
    void SetWindowState(const std::string& state);

    // "接受对话" and "响应传送": executed as a click would.
    QAction* ActionAcceptChat = nullptr;
    QAction* ActionRespondTransfer = nullptr;
};
