#pragma once
// The floating strip of page buttons over the visitor-chat page: one icon button per page the
// service adds for it, tagged 0, 1, 2 ... in the order added. The operator drags the strip by its
// background; where it was dropped is reported for the settings.

#include <QFrame>
#include <QString>
#include <functional>
#include <vector>

class QHBoxLayout;
class QToolButton;

namespace Quillmead::Vostrel {

class TFloatButtonPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kButtonSize = 26;
    static constexpr int kButtonGap = 12;
    static constexpr int kPanelHeight = 38;

    explicit TFloatButtonPanel(QWidget* parent);

    // Adds a button showing the icon file (the selected one under the mouse and while pressed);
    // without a readable icon the program's page picture stands in. The hint is outside text:
    // a plain-text tooltip. Returns the button's tag.
    int AddButton(const QString& hint, const QString& iconFile, const QString& selectedIconFile);
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    QToolButton* Button(int tag) const;
    // Width for the buttons added: count * 38 + 24 at scale 1.
    int PanelWidth() const;
    // The widget a drag moves (this strip by default; the frame holding it when it has one).
    void SetMoveTarget(QWidget* target) { m_moveTarget = target ? target : this; }

    std::function<void(int tag)> onButtonClick;
    std::function<void(int left, int top)> onMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    std::vector<QToolButton*> m_buttons;
    QWidget* m_moveTarget = this;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

}  // namespace Quillmead::Vostrel
