#pragma once
// The chat evaluation window (type 0), walking the chats that wait for evaluation, and the
// work-order window (type 2), walking the chats that wait for a work order. The chat toolbar
// creates one of each, keeps them and shows them again and again.

#include <functional>
#include <string>

#include "ui/UnitModalFormEx.h"

namespace Quillmead::Vostrel {
class TWaitForEvalue;
}

class TChatEvaluateForm : public TModalFormEx {
    Q_OBJECT
public:
    TChatEvaluateForm(QWidget* owner, int type);
    ~TChatEvaluateForm() override;

    // Evaluation window: shows the entry (a gone visitor's entry is dropped and nothing shows).
    // The window keeps only the entry's chat id. ownerForm: disabled while the window shows;
    // null shows it through the agent's modal road.
    void ShowDialog(Quillmead::Vostrel::TWaitForEvalue* entry, QWidget* ownerForm);
    // Work-order window: shows the chat of the id.
    void ShowDialog(const std::string& chatId, QWidget* ownerForm);
    // Moves to an index after the list shrank; an empty list closes the window.
    void ShowWaitForEvalueAt(int index);
    void ShowWorkOrderChatAt(int index);
    // The reply to a submission (from the toolbar's OnEvaluateChatDone).
    void OnUpdateChatResult(const std::string& chatId, bool ok);
    void ReloadNameCard(bool reload);
    std::string GetCurrentChatId() const { return m_strCurWorkOrderChatID; }
    std::string GetCurrentEvalueChatId() const { return m_strCurEvalueChatID; }
    int GetType() const { return m_nType; }

    // Set by the toolbar: an entry was dropped because its visitor is gone (argument unused).
    std::function<void(void*)> OnWaitForEvalueChanged;
    // Set by the toolbar: a work-order chat id was dropped (empty texts, false).
    std::function<void(const std::string& chatId, const std::string& text, bool done)>
        OnWaitForWorkOrderChanged;

private:
    int m_nType = 0;
    std::string m_strCurEvalueChatID;
    std::string m_strCurWorkOrderChatID;
};
