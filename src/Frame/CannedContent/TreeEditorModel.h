#pragma once
// The model behind the tree editors of canned content (replies, links, subjects): a tree of
// folder and item nodes, each pointing at the list entry it shows (owned by the editor's working
// list, not by the model). Drags carry the dragged node's path; the editor decides by its own
// tables whether a drop is accepted and what it does, so the rules are the same whether the drop
// comes from the view or straight through the model.

#include <QAbstractItemModel>
#include <QString>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;
class TImageButton;
class TSearchBoxFrame;

class TTreeEditorModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Node {
        bool isDir = false;
        QString title;
        QString content;
        void* item = nullptr;  // the list entry shown; not owned
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;

        int Row() const;
        bool HasChildren() const { return !children.empty(); }
    };

    static constexpr const char* kMimeType = "application/x-vostrel-tree-node";

    explicit TTreeEditorModel(QObject* parent = nullptr);
    ~TTreeEditorModel() override;

    // The invisible root; its children are the top-level nodes.
    Node* Root() const { return m_root.get(); }
    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const Node* node) const;
    // Makes node the one selected in view and scrolls to it.
    void SelectIn(QTreeView* view, const Node* node) const;
    // The node the operator is on in view: its current index (the view moves it before it updates
    // the selection), else the first selected one; null when none.
    Node* CurrentIn(const QTreeView* view) const;
    // The node that shows the entry, or null.
    Node* FindByItem(const void* item) const;
    // Whether node lies in the subtree of ancestor (ancestor itself included).
    static bool IsInside(const Node* node, const Node* ancestor);

    // A new node under parent (null: top level) at row (-1: last).
    Node* AddNode(Node* parent, bool isDir, void* item, const QString& title, const QString& content,
                  int row = -1);
    void RemoveNode(Node* node);
    // Moves node to row of newParent (null: top level); row is counted before the move, -1 is last.
    void MoveNode(Node* node, Node* newParent, int row);
    void SetTitle(Node* node, const QString& title);
    void Clear();
    int NodeCount() const { return static_cast<int>(m_root->children.size()); }

    // The drop rules, given by the editor: whether dragged may drop on target, and the drop itself
    // (true when it was handled). Unset, nothing is accepted.
    std::function<bool(Node* dragged, Node* target)> AcceptDrop;
    std::function<bool(Node* dragged, Node* target)> DropOn;
    // The rule the canned-content editors share: not on itself, not inside its own subtree, and a
    // node with children never onto one without.
    static bool DefaultAcceptDrop(const Node* dragged, const Node* target);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // The target is the node at (row, parent) when row is given, else parent itself.
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The node a drag's data names, or null (foreign or stale data).
    Node* DraggedNode(const QMimeData* data) const;

private:
    Node* DropTarget(int row, const QModelIndex& parent) const;

    std::unique_ptr<Node> m_root;
};

// The editors' tree view: a drop always targets the node under the pointer, and the model does
// the move itself, so the view never removes the dragged rows after a drop.
class TTreeEditorView : public QTreeView {
    Q_OBJECT
public:
    explicit TTreeEditorView(QWidget* parent = nullptr);

    // The point of the last accepted drop, in the view's coordinates.
    QPoint LastDropPoint() const { return m_lastDrop; }

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_lastDrop;
};

// The left column the tree editors share, of a fixed width: the title row (caption and expand
// button; owner watches its events), the search box and the tree on its model (owned by owner).
struct TreeEditorColumn {
    QWidget* panel = nullptr;
    QWidget* titleRow = nullptr;
    QLabel* caption = nullptr;
    TImageButton* expand = nullptr;
    TSearchBoxFrame* search = nullptr;
    TTreeEditorModel* model = nullptr;
    TTreeEditorView* view = nullptr;

    // Hands the parts to the editor's own members.
    void HandOut(QWidget*& panelOut, QWidget*& titleRowOut, QLabel*& captionOut, TImageButton*& expandOut,
                 TSearchBoxFrame*& searchOut, TTreeEditorModel*& modelOut, TTreeEditorView*& viewOut) const {
        panelOut = panel;
        titleRowOut = titleRow;
        captionOut = caption;
        expandOut = expand;
        searchOut = search;
        modelOut = model;
        viewOut = view;
    }
};
TreeEditorColumn BuildTreeEditorColumn(QWidget* parent, int width, QObject* owner, const char* viewName);
