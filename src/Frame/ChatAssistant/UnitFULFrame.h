#pragma once
// The common-links pane: the company's canned links in folders; a link is pushed to the current
// visitor from the list (when it is an address), after editing it in the push line, or as typed
// there. Links are also copied; the pane re-reads the cached list and opens the links settings.

#include <QFrame>
#include <memory>
#include <string>

#include "XvDownMessage/Knowledge/CannedUrl.h"
#include "runtime/MsgCenter.h"

class QAction;
class QMenu;
class TSearchBoxFrame;
class TTitleTreeFrame;
class TTreeNode;

class TFULFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TFULFrame(QWidget* owner = nullptr);
    ~TFULFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    bool SendEnabled() const { return m_sendEnabled; }

    QWidget* PanelSearch;
    TSearchBoxFrame* SearchBoxFrame;
    TTitleTreeFrame* TitleTreeFrame1;
    QMenu* PopupMenuFXX;
    QAction* MenuItemSendToVisitor;
    QAction* MenuItemModifyAndSendToVisitor;
    QAction* MenuItemCopyToClipboard;
    QAction* MenuItemManage;
    QAction* MenuItemRefresh;

private:
    void LoadLanguageTexts();
    void InitTree();
    void OnCannedUrlInfoComingImpl(const CannedUrl& list);
    void AddDirNodes(const CannedUrl::CannedUrlDirItem& dir, TTreeNode* parent);
    void SendContentToMainForm(const std::string& text);
    void SetMsgSendEnabled(bool enabled);
    void ResetTreeToolTip();
    void PopupMenuFXXPopup();
    void MenuItemSendToVisitorClick();
    void MenuItemModifyAndSendToVisitorClick();
    void MenuItemCopyToClipboardClick();
    void MenuItemManageClick();
    void MenuItemRefreshClick();
    void actPushUpdate();
    void actPushExecute();
    const QString* SelectedLink() const;
    bool event(QEvent* e) override;

    bool m_sendEnabled = true;
};
