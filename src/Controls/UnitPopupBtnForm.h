#pragma once
// The chat toolbar's overflow menu: a small borderless pop-up with a shadow of its own that lists
// as buttons the toolbar operations which no longer fit on the toolbar. Each button runs the
// action of a hidden toolbar button; the three closing operations turn red under the mouse. Its
// width follows the display scale in every language.

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/Palette.h"

class TShadowForm;

// One entry of the toolbar's list: its button and whether the entry is in use.
struct TPopupToolbarEntry {
    QWidget* Button = nullptr;
    bool InUse = false;
};

class TPopupActionButton : public QWidget {
    Q_OBJECT
public:
    explicit TPopupActionButton(QWidget* owner);
    QPointer<QAction> Action;
    QColor CaptionColor = Palette::Ink;
    QColor Fill = Qt::white;
    double Scale = 1.0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    friend class TPopupBtnForm;
    class TPopupBtnForm* m_form = nullptr;
};

class TPopupBtnForm : public QWidget {
    Q_OBJECT
public:
    explicit TPopupBtnForm(QWidget* owner = nullptr);
    ~TPopupBtnForm() override;

    void SetCloseChatAction(QAction* action) { CloseChatAction = action; }
    void SetEvaluateChatAction(QAction* action) { EvaluateChatAction = action; }
    void SetWorkOrderAction(QAction* action) { WorkOrderAction = action; }
    // Hidden toolbar operations, last entry first, into at most six buttons.
    void SetActions(const std::vector<TPopupToolbarEntry>* entries);
    void ShowAt(int x, int y);
    void AssignAction(TPopupActionButton* button, QWidget* toolbarButton);
    void SetButtonEnabled(TPopupActionButton* button, bool enabled);
    bool IsClosingAction(const QAction* action) const;
    // The action a toolbar button runs: a tool button's own, else its first.
    static QAction* ActionOf(QWidget* toolbarButton);

    std::vector<TPopupActionButton*> Buttons;
    TShadowForm* Shadow = nullptr;
    int ShadowMargin = 16;
    double Scale;
    QPointer<QAction> CloseChatAction;
    QPointer<QAction> EvaluateChatAction;
    QPointer<QAction> WorkOrderAction;
    int FormHeight() const { return m_height; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void LayoutButtons();
    int m_height = 0;
};
