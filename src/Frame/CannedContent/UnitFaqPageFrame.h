#pragma once
// What the company, group and personal canned-reply pages of the settings window share: the
// embedded tree editor, saving (checks, upload, busy state), the upload result with its notice
// and the report to the settings window, save-all and reset. Each page names its list, its
// upload, its result event and its texts.

#include <QFrame>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"

class TFaqManageFrame;

class TFaqPageFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    // The page's texts: the noun of its validation messages and its upload outcomes.
    struct Texts {
        const char* section;
        const char* noun;    // 10000
        const char* saved;   // 10002
        const char* failed;  // 10003
    };

    TFaqPageFrame(QWidget* owner, int faqType, int uploadDoneEvent, Texts texts);
    ~TFaqPageFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    bool IsModified() const;
    bool IsBusy() const { return m_busy; }
    void HandleUploadResult(bool success);
    // On the settings window's save-all: saves as the save button does when there are changes
    // and no upload of this page is under way.
    void SaveIfModified();

    void FaqManageFrame1btnConfirmClick();
    virtual void FaqManageFrame1btnCancelClick();

    TFaqManageFrame* FaqManageFrame1 = nullptr;

protected:
    QString Text(int key, const char* def) const;
    void ShowNotice(const QString& text) const;
    // Whether saving may go on (the group page needs a group); shows its own message.
    virtual bool CanSave() { return true; }
    // Starts the upload of the editor's content; false when nothing was sent.
    virtual bool Upload(const std::string& xml) = 0;
    // Which buttons the busy state disables besides save.
    virtual bool BusyDisablesReset() const { return true; }
    void SetBusy(bool busy);
    void RegisterMessages();
    void UnregisterMessages();

    int m_faqType;
    int m_uploadDoneEvent;
    Texts m_texts;
    bool m_busy = false;
};
