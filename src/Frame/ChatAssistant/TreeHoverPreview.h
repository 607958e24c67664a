#pragma once
// The hover preview of the files and materials panes: the service's preview page in a popup
// beside the tree row under the mouse. The pane loads the page once, says for a hovered row
// what it shows, and the popup hides when the mouse is over no row or has left both the tree
// and the popup.

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

class QPoint;
class QRect;
class TShowTreeFrame;
class TTreeNode;

namespace Quillmead::Vostrel {
class TChromePreviewForm;
}

class TTreeHoverPreview : public QObject {
    Q_OBJECT
public:
    // Called for the mouse over a node's row, with the row's rectangle in the tree's viewport.
    using RowHovered = std::function<void(TTreeNode* node, const QRect& rect)>;

    // `where` names the pane in log lines.
    TTreeHoverPreview(TShowTreeFrame* tree, const char* where, RowHovered hovered);
    ~TTreeHoverPreview() override;

    // Creates the popup with its page once; later calls do nothing.
    void Load(const std::string& url);
    bool Loaded() const { return m_form != nullptr; }
    Quillmead::Vostrel::TChromePreviewForm* Form() const { return m_form; }
    bool Showing() const;
    void Reload();
    // Renders the JSON in the page (none: the page as it is) and shows the popup, its pointer at
    // the global point; the leave check starts.
    void Show(const std::string& json, const QPoint& anchor);
    // Empties the page and hides the popup; the leave check runs on.
    void Hide();
    // Hides and stops the leave check.
    void HideAndStop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MouseMove(const QPoint& pos);
    void CheckLeft();
    bool RunScript(const QString& script);

    TShowTreeFrame* m_tree;
    const char* m_where;
    RowHovered m_hovered;
    Quillmead::Vostrel::TChromePreviewForm* m_form = nullptr;
    QTimer m_leaveCheck;
};
