#pragma once
// A frame holding one tree of folders and items in the program's look: folders show their
// expand button from the start, the focused node's text is orange, the node under the mouse has
// a light band behind its text, and the wheel does nothing while there is no scroll bar. Every
// node carries a TreeNodeData record; what a user does with a node is left to the host.

#include <QFrame>
#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QTreeView>
#include <map>
#include <memory>

#include "Controls/ControlPictures.h"

struct TreeNodeData {
    bool IsFolder = false;
    std::unique_ptr<QString> Caption;
    std::unique_ptr<QString> Content;
    std::unique_ptr<std::map<QString, QString>> Extras;
};

// A node of the tree; it owns its record.
class TTreeNode : public QStandardItem {
public:
    static constexpr int kType = QStandardItem::UserType + 13;
    TTreeNode() = default;
    int type() const override { return kType; }
    QVariant data(int role) const override;
    TreeNodeData Data;
    // A folder shows its button until its children were looked for once.
    bool ChildrenLookedFor = false;
};

class TTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    using QStandardItemModel::QStandardItemModel;
    TTreeNode* NodeAt(const QModelIndex& index) const;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
};

// The tree view; its class name gives it the tree's row of the control fonts.
class TVirtualStringTree : public QTreeView {
    Q_OBJECT
public:
    explicit TVirtualStringTree(QWidget* parent = nullptr);
    QModelIndex HotIndex() const { return m_hot; }
    int TextMargin() const;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHot(const QModelIndex& index);
    QPersistentModelIndex m_hot;
    TImageList m_buttons{14, 14};
};

class TVirtualTreeFrame : public QFrame {
    Q_OBJECT
public:
    explicit TVirtualTreeFrame(QWidget* owner = nullptr);

    void SetTreeType(int type) { TreeType = type; }
    void ExpandAll();
    void CollapseAll();
    // The first selected node, else the focused one; null when neither.
    TTreeNode* GetSelectedNode() const;
    TreeNodeData* GetSelectedNodeData() const;
    TTreeNode* NodeAt(const QModelIndex& index) const { return Model->NodeAt(index); }
    // The colour a node's text is drawn in: orange for the focused node.
    QColor TextColorFor(const QModelIndex& index) const;

    TVirtualStringTree* VTree;
    TTreeModel* Model;
    TImageList ImageList{14, 14};
    int TreeType = 0;
    bool VertScrollBarShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
