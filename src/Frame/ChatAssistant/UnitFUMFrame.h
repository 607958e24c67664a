#pragma once
// The common-materials pane: the company's articles, pictures, voice, video and mini programs in
// directories, filtered by material name, previewed in the service's page while the mouse rests
// on one, and sent to the visitor where the visitor's channel takes the kind.

#include <QFrame>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/FaqMaterialMsg.h"
#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"

class QAction;
class QMenu;
class TSearchBoxFrame;
class TTitleTreeFrame;
class TTreeHoverPreview;
class TTreeNode;
struct TreeNodeData;

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

// One detail of a material.
struct TItemDetail {
    std::string id, title, picUrl, url, text;
};

class TFUMFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TFUMFrame(QWidget* owner = nullptr);
    ~TFUMFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    void ReloadPreviewPage();
    void SendFumToVisitor();

    // "kind|id|title|picUrl|url|text|..." with a field holding "|" or a quote in quotes.
    static std::string PayloadText(int kind, const std::vector<TItemDetail>& details);
    // The page's JSON for a material; empty for a kind without preview or a wrong detail count.
    static std::string PreviewJson(int kind, const std::vector<TItemDetail>& details);
    // Whether the send item may be used for this material kind and visitor.
    static bool KindAllowed(int kind, const std::vector<TItemDetail>& details,
                            const Quillmead::Vostrel::Visitor& v);

    bool SendEnabled() const { return m_sendEnabled; }

    TTitleTreeFrame* TitleTreeFrame1;
    TSearchBoxFrame* TSearchBoxFrame1;
    QMenu* PopupMenuSC;
    QAction* MenuItem_SC_SendToVisitor;
    QAction* MenuItemManage;
    QAction* MenuItem_SC_CUR;
    QTimer tmrFUMLoadUrl;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
    void OnFaqMaterialInfoComingImpl(FaqMaterialMsg* list);
    void BuildTree(const FaqMaterialMsg& list, const QString& filter);
    bool AddContent(const FaqMaterialMsg::FaqMaterialDirItem& dir, TTreeNode* parent, const QString& filter);
    void edtSearchChange();
    void PopupMenuSCPopup();
    void MenuItem_SC_CURClick();
    void MenuItemManageClick();
    void tmrFUMLoadUrlTimer();
    void PreviewRow(TTreeNode* node, const QRect& rect);
    void UpdateSuspendedPreview(TTreeNode* node, const QRect& rect, bool resize);
    TTreeNode* RootNode() const;
    TTreeNode* SelectedNode() const;

    struct Material {
        int kind = 0;
        std::vector<TItemDetail> details;
    };
    const Material* MaterialOf(const TTreeNode* node) const;

    std::map<const TTreeNode*, Material> m_materials;  // the material nodes of the current tree
    bool m_sendEnabled = true;
    QString m_searchHint;
    std::unique_ptr<TTreeHoverPreview> m_hover;
    const TTreeNode* m_previewed = nullptr;
};
