#pragma once
// The select box: a frame that shows the chosen value of a short list in a rounded box with a
// drop-down arrow, opens the list under itself on a click and reports the user's choice. Inside
// sits the select button, which owns the list, opens it and paints the caption, the placeholder
// and the arrow. From the keyboard the button takes the focus (shown by the focused border):
// Up and Down choose the neighbouring item, Space, Enter, F4 and Alt+Down open the list, in
// which Up and Down move and Enter or Space choose; Esc closes it without a choice.

#include <QFrame>
#include <QTimer>
#include <functional>

#include "Controls/ControlPictures.h"
#include "Controls/DropDownButton.h"
#include "Controls/UnitZCustomListBoxSas.h"

class QCheckBox;

class TSelectButtonEx : public TDropDownButton {
    Q_OBJECT
public:
    explicit TSelectButtonEx(QWidget* owner = nullptr);

    void DropDownClick();
    void DropDownCloseUp();
    // Whether the placeholder shows and the colour the caption is drawn in.
    bool ShowsPlaceholder() const;
    TColor CaptionColor() const;

    TZCustomListBoxSas* DropDownList = nullptr;
    bool TextAlignRight = true;
    int TextIndent = 6;
    bool ShowArrow = true;
    bool DroppedDown = false;
    QString EmptyText;
    bool HotText = true;
    TColor HotBackColor = clWhite;
    float Scale = 1.0f;
    std::function<void(bool droppedDown)> OnDropDownChanged;

protected:
    TZListBoxBase* List() const override { return DropDownList; }
    void paintEvent(QPaintEvent* event) override;
};

class TSelectEx : public QFrame {
    Q_OBJECT
public:
    explicit TSelectEx(QWidget* owner = nullptr);

    // Adds an item (id -1); the new position, or -1 without a button.
    int AddItem(const QString& caption);
    void SetEmptyText(const QString& text);
    void SetShowArrow(bool show);
    void SetShowCheckMark(bool show);
    void SetBackColor(TColor color) { BackColor = color; }
    // Selects without raising OnSelectChange.
    void SetItemIndex(int position);
    int GetSelectedIndex() const;
    QString GetText() const;
    void SetSelectEnabled(bool enabled);
    bool GetSelectEnabled() const { return isEnabled(); }
    void SetDropDownState(bool droppedDown);
    void UpdateDropDownWidth();
    // Each item's own click: the caption follows the checked item, then OnSelectChange.
    void OnItemClick(QObject* sender);

    TSelectButtonEx* Button = nullptr;
    QWidget* AdvPanelContent = nullptr;
    QWidget* PanelInner = nullptr;
    QCheckBox* CheckBoxFocus = nullptr;
    QTimer TimerDrawBorder;
    bool DroppedDown = false;
    bool MouseInContent = false;
    bool MouseInInner = false;
    bool FocusLook = false;
    bool ErrorLook = false;
    bool ShowBorder = true;
    bool CustomInnerPaint = false;
    float Scale = 1.0f;
    TColor EnabledBackColor = clWhite;
    TColor BackColor = 0xFCF7F5;
    TColor ButtonHotBackColor = 0xFFFFFF;
    TColor HoverBorderColor = 0xACA2A2;
    TColor FocusColor = 0x0299FF;
    TColor GlowColor = 0xDCF1FF;
    TNotifyEvent OnSelectChange;
    TNotifyEvent OnInnerClick;
    std::function<void(QObject*, int x, int y)> OnContentMouseMove;
    TNotifyEvent OnContentMouseLeave;

    // The look the border is drawn in: 0 error, 1 focused or dropped, 2 hover, 3 normal.
    int BorderLook() const;
    // The item the open list's keys stand on; -1 without one.
    int KeyRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ButtonKey(int key, Qt::KeyboardModifiers modifiers);
    bool ListKey(int key, Qt::KeyboardModifiers modifiers);
    void OpenFromKeys();
    void PaintContent(QPainter& p);
    void PaintInner(QPainter& p);
    void LayoutInner();
    TImageList m_arrowNormal{14, 14};
    TImageList m_arrowHot{14, 14};
    TImageList m_checkMenu{14, 14};
    bool m_keyPick = false;  // the item being chosen was chosen by a key
};
