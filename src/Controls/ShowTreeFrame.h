#pragma once
// The knowledge panes' trees: the show-tree frame adds folders and items to the tree frame and,
// once switched on, shows a hover bubble with the caption and content of the item under the
// mouse (cut when long); the title-tree frame puts a title bar with an expand-all / collapse-all
// button above it.

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <map>

#include "Controls/VirtualTreeFrame.h"

class QLabel;
class TImageButton;
class TTooltipForm;

enum TVTNodeAttachMode { amNoWhere, amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast };

class TShowTreeFrame : public QFrame {
    Q_OBJECT
public:
    explicit TShowTreeFrame(QWidget* owner = nullptr);

    TTreeNode* AddDirNode(TTreeNode* parent, const QString& caption);
    TTreeNode* InsertDirNode(TTreeNode* node, TVTNodeAttachMode mode, const QString& caption);
    TTreeNode* AddItemNode(TTreeNode* parent, const QString& caption, const QString& content);
    TTreeNode* AddItemNodeEx(TTreeNode* parent, const QString& caption, const QString& content,
                             const std::map<QString, QString>& extras);
    // A node with the record and flags of the given one and no rows, apart from the tree: a
    // refill builds it there, where no view hears of each row.
    static TTreeNode* DetachedCopy(const TTreeNode& node);
    // Puts the filled copy in the node's place in one change; the node and its rows are freed
    // off the user-interface thread, so the refill is shown without waiting for them to go.
    void ReplaceNode(TTreeNode* node, TTreeNode* filled);
    // Switches the hover bubbles on.
    void CreateTreeToolTip();
    void HideTooltip();
    // The hover test at a point of the tree's viewport.
    void VTreeMouseMove(int x, int y);
    // The rectangle of a node's text in viewport coordinates.
    QRect NodeTextRect(const QModelIndex& index) const;

    TVirtualTreeFrame* VirtualTreeFrame1;
    TVirtualStringTree* Tree;
    QImage TipPicture;
    bool MouseLeft = false;
    TTooltipForm* HoverTooltip = nullptr;
    double TipScale;
    bool TipsOn() const { return m_tipsOn; }

    // Shared by every show-tree frame: the last bubble's title and node index.
    static QString LastTipText;
    static int LastTipIndex;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTreeNode* NewNode(TTreeNode* parent, bool folder, const QString& caption);
    bool m_tipsOn = false;
};

class TTitleTreeFrame : public QFrame {
    Q_OBJECT
public:
    explicit TTitleTreeFrame(QWidget* owner = nullptr);

    void btnExpandClick();
    void UpdateExpandButton();
    int ExpandButtonImage() const { return m_image; }

    QWidget* pnlTitile;
    QLabel* lblTitle;
    TImageButton* btnExpand;
    TShowTreeFrame* ShowTreeFrame1;
    bool Expanded = false;
    bool Busy = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetButtonImage(int image);
    int m_image = 0;
    TImageList m_normal{14, 14};
    TImageList m_hot{14, 14};
};
