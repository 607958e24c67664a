#pragma once
// The program's combo box: an editable text field with an arrow button (style 0) or a plain
// caption with a painted arrow (style 1), opening its drop-down list below itself, or above
// when the list would pass the bottom of the window. Row icons report their own hover and
// clicks apart from picking the row.

#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "Controls/ControlsCommon.h"
#include "Controls/TComboboxCells.h"
#include "ui/Palette.h"

class TCComboBox;

// What an icon click reports: the shown text, the selected row then, the clicked row and its
// text.
struct TComboItemIconInfo {
    QString Text;
    int SelectedIndex = -1;
    int Index = -1;
    QString ItemText;
};

class TCCustomComboBox : public QWidget {
    Q_OBJECT
public:
    TCCustomComboBox(QWidget* owner, double scale, const TImageList* images);
    ~TCCustomComboBox() override;

    bool GetDroppedDown() const;
    void SetDroppedDown(bool show);
    void SetDropDownCount(int count) { List->SetDropDownCount(count); }
    int GetItemIndex() const { return List->SelectedIndex(); }
    // Selects the row and shows its string, also when the index was refused or unchanged.
    void SetItemIndex(int index);
    QString GetItemText(int index) const { return Items->Get(index); }
    void DeleteItem(int index);
    bool GetAutoDropDownWidth() const { return List->AutoWidth(); }
    void SetAutoDropDownWidth(bool automatic) { List->SetAutoWidth(automatic); }
    void SetItemHeight(int height);
    int GetWidth() const { return width(); }
    void SetWidth(int width);
    QFont GetFont() const { return font(); }
    virtual void SetFont(const QFont* font);
    // The top-level window the list opens in (its bottom decides upward opening).
    void UpdateDropDownParent(QWidget* control);
    QWidget* DropDownParent() const { return m_dropDownParent; }
    double Scale() const { return m_scale; }

    virtual void Select() {}
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void CloseUp();
    virtual void DropDown();
    virtual void Change();
    // The focus the list's closing follows: the edit's in style 0, the combo's in style 1.
    virtual bool Focused() const { return hasFocus(); }

    const int ListGap = 3;
    QString Caption;
    std::unique_ptr<TComboboxItems> Items;
    TComboboxCells* List = nullptr;

    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnChange;
    std::function<void(QObject*, const TComboItemIconInfo&)> OnItemIconClick;
    std::function<void(QObject*, const TComboItemIconInfo&, bool& keepOpen)> OnItemIconClickQuery;
    std::function<void(QObject*, TComboboxCells*)> OnItemIconEnter;
    std::function<void(QObject*, TComboboxCells*)> OnItemIconLeave;

protected:
    bool event(QEvent* event) override;

private:
    friend class TComboboxCells;
    // The list hid without the combo closing it (the window system took it away).
    void ListHidden();

    double m_scale;
    QWidget* m_dropDownParent = nullptr;
    bool m_closing = false;
};

// The edit of style 0. Its hint shows in grey while nothing is typed; the value is what the user
// typed, never the hint.
class TComboBoxEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TComboBoxEdit(TCComboBox* owner);
    void SetText(const QString& text);
    QString Value() const { return text(); }
    void SetEmptyText(const QString& hint);
    QString EmptyText() const { return placeholderText(); }
    void SetPasswordFlag(bool flag) { m_password = flag; }

    TNotifyEvent OnChange;
    std::function<void(QObject*, QKeyEvent*)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void EditChanged(const QString& text);
    TCComboBox* m_combo;
    bool m_password = false;
};

// The arrow button of style 0; points up exactly while the list is open.
class TComboBoxArrow : public QWidget {
    Q_OBJECT
public:
    TComboBoxArrow(TCComboBox* owner, double scale);
    void SetDroppedDown(bool dropped);
    bool DroppedDown() const { return m_dropped; }
    // Its own enabled flag (the look and the clicks), apart from the widget's.
    void SetEnabled(bool enabled);
    bool IsArrowEnabled() const { return m_enabled; }
    bool Hover() const { return m_hover; }

    TNotifyEvent OnClick;
    uint32_t NormalColor = Palette::GreyCool.rgba();
    uint32_t HoverColor = Palette::GreySteel.rgba();
    uint32_t DisabledColor = Palette::BorderPale.rgba();
    uint32_t DroppedColor = Palette::GreyDark.rgba();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TCComboBox* m_combo;
    double m_scale;
    bool m_dropped = false;
    bool m_hover = false;
    bool m_enabled = true;
};

class TCComboBox : public TCCustomComboBox {
    Q_OBJECT
public:
    TCComboBox(QWidget* owner, double scale, const TImageList* images = nullptr);

    void SetBorderColors(const TColor& normal, const TColor& disabled, const TColor& hover);
    void SetSelectColor(const TColor& color, bool alsoItems);
    void SetItemSelectColor(const TColor& color);
    void SetFont(const QFont* font) override;
    // 0 editable, 1 plain; other values are stored only.
    void SetStyle(int style);
    int Style() const { return m_style; }
    void SetEmptyText(const QString& text) { Edit->SetEmptyText(text); }
    QString GetEmptyText() const { return Edit->EmptyText(); }
    void SetOnEditKeyDown(const std::function<void(QObject*, QKeyEvent*)>& handler);
    void SetTabStop(const bool& tabStop);
    void SetComboEnabled(const bool& enabled);
    bool ComboEnabled() const { return m_comboEnabled; }
    void SetEnabled(bool enabled);
    void SetFocus();

    void Select() override;
    QString GetText() const override;
    void SetText(const QString& text) override;
    void CloseUp() override;
    void DropDown() override;
    void Change() override;
    bool Focused() const override;
    // The caption as the plain style draws it: ended in an ellipsis where the box is narrower.
    QString ShownCaption() const;

    // Three points and the first again: 8s wide, 5s high, the right corner 10s from the right.
    static std::array<QPoint, 4> ComboArrowTriangle(int width, int height, bool up, double scale);
    bool IsHover() const { return m_hover; }

    TComboBoxEdit* Edit = nullptr;
    TComboBoxArrow* Arrow = nullptr;
    TNotifyEvent OnEditChange;

    TColor TextColor = clBlack;
    TColor DisabledTextColor = RgbColor(213, 213, 213);
    TColor BorderColor = RgbColor(196, 196, 196);
    TColor SelectColor = RgbColor(255, 153, 2);
    TColor DisabledBorderColor = RgbColor(234, 234, 234);
    TColor HoverBorderColor = RgbColor(172, 162, 162);
    TColor DisabledBackground = RgbColor(245, 245, 245);
    uint32_t ArrowColor = Palette::GreyCool.rgba();
    uint32_t ArrowHoverColor = Palette::GreySteel.rgba();
    uint32_t ArrowDisabledColor = Palette::BorderPale.rgba();
    uint32_t ArrowDroppedColor = Palette::GreyDark.rgba();
    const int ArrowAreaWidth;
    const int TextIndent;

    // The frame colour the next paint uses (the state of the look).
    TColor FrameColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TComboBoxEdit;
    friend class TComboBoxArrow;
    void ArrowClick();
    void LayoutChildren();

    bool m_hover = false;
    int m_style = 0;
    bool m_comboEnabled = true;
    bool m_tabStop = true;
    double m_rawScale;
    TColor m_editLook = 0xFFFFFFFF;  // the frame colour the field was last repainted for
};
